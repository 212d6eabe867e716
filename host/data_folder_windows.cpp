#include "host/data_folder.h"

namespace tollory {

// Wide, so the path means the same whatever the active code page is.
std::vector<std::filesystem::path> DataFolderSearch() {
  return {std::filesystem::path(L"c:\\Tavo Project")};
}

std::filesystem::path DataFolder() { return DataFolderSearch().front(); }

}  // namespace tollory
