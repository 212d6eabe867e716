#pragma once

#include <filesystem>

namespace tollory {

// The folder the running program's file lies in, links resolved; empty when the host cannot
// tell.
std::filesystem::path ProgramFolder();

}  // namespace tollory
