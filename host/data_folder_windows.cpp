#include "host/data_folder.h"

namespace tollory {

// Wide, so the path means the same whatever the active code page is.
std::filesystem::path DataFolder() { return std::filesystem::path(L"c:\\Tavo Project"); }

}  // namespace tollory
