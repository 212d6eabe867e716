#pragma once

#include <filesystem>

namespace tollory {

// The folder that holds the price files and the password file on this host.
std::filesystem::path DataFolder();

}  // namespace tollory
