#pragma once

#include <filesystem>
#include <string>

namespace tollory {

// A path as every message and output of the programs shows it: UTF-8 on every platform, so a
// folder named in any script reads the same on Windows as elsewhere.
std::string PathText(const std::filesystem::path& path);

}  // namespace tollory
