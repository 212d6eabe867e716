#include "tools/check/hidden_folders.h"

#include <system_error>

#include "core/data_file.h"
#include "core/path_text.h"

namespace tollory::check {
namespace {

// Whatever stands under a data file's name counts, a broken link or a pipe too: the owner put
// it there meaning it to be read.
bool HoldsDataFiles(const std::filesystem::path& folder) {
  for (const char* name : {kAdultPricesFileName, kChildPricesFileName, kPasswordFileName}) {
    std::error_code error;
    if (std::filesystem::symlink_status(folder / name, error).type() !=
            std::filesystem::file_type::not_found &&
        !error) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::filesystem::path> HiddenDataFolders(
    const std::filesystem::path& used, const std::vector<std::filesystem::path>& search) {
  std::vector<std::filesystem::path> hidden;
  for (const std::filesystem::path& folder : search) {
    if (folder != used && HoldsDataFiles(folder)) hidden.push_back(folder);
  }
  return hidden;
}

std::string HiddenFolderWarning(const std::filesystem::path& hidden,
                                const std::filesystem::path& used) {
  return PathText(hidden) +
         ": warning: this folder holds data files too, but the program reads only the first "
         "data folder it finds, \"" +
         PathText(used) + "\", and none of the files here";
}

}  // namespace tollory::check
