#pragma once

#include <filesystem>
#include <vector>

namespace tollory {

// The places this host looks in for the folder that holds the price files and the password
// file, in the order it looks: on Windows c:\Tavo Project alone; elsewhere the user's own data
// folder, then each folder of the shared search path (the XDG base directories).
std::vector<std::filesystem::path> DataFolderSearch();

// The data folder the program reads: the first place of DataFolderSearch() that is a folder;
// when none is, the user's own place, where the program looked first.
std::filesystem::path DataFolder();

}  // namespace tollory
