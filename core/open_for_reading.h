#pragma once

#include <cstdio>
#include <filesystem>

namespace tollory {

// Opens a file for reading in binary by its native name, which is wide on Windows, so that a
// name in any script opens there too; null when the system does not open it. The one piece of
// this library with a form per system (open_for_reading_posix.cpp, _windows.cpp).
std::FILE* OpenForReading(const std::filesystem::path& file);

}  // namespace tollory
