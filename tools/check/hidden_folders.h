#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tollory::check {

// The folders of the program's data folder search, other than `used`, that hold any of the
// data files: the program never reads them while `used` is there. In search order.
std::vector<std::filesystem::path> HiddenDataFolders(
    const std::filesystem::path& used, const std::vector<std::filesystem::path>& search);

// The warning about one such folder, in the form "FOLDER: warning: TEXT".
std::string HiddenFolderWarning(const std::filesystem::path& hidden,
                                const std::filesystem::path& used);

}  // namespace tollory::check
