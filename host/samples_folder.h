#pragma once

#include <filesystem>
#include <initializer_list>

namespace tollory {

// Where a user can copy the sample data files from: the first of `places` that is a folder, a
// relative place counting from `programFolder` (the folder the program runs from, and only when
// that is absolute). Empty when none is, so that no message points at a folder that is not there.
std::filesystem::path SamplesFolder(const std::filesystem::path& programFolder,
                                    std::initializer_list<std::filesystem::path> places);

// The program's own sample files: those installed beside it, else the source tree's for a program
// run from its build folder. host/CMakeLists.txt sets both places.
std::filesystem::path ProgramSamplesFolder();

}  // namespace tollory
