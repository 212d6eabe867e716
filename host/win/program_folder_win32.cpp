#include <windows.h>

#include <vector>

#include "host/program_folder.h"

namespace tollory {

// Wide, so a folder named in any script is found whatever the active code page is.
std::filesystem::path ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD size =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (size == 0) return {};
    if (size < buffer.size()) return std::filesystem::path(buffer.data()).parent_path();
    // Cut short: long paths exceed MAX_PATH.
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace tollory
