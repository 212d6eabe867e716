#include "host/win/file_checker_win32.h"

#include <windows.h>

#include "host/win/code_page.h"

namespace tollory {

bool Win32FileChecker::FileExists(const std::string& path) {
  const auto wide = Utf8ToWide(path);
  // A NUL would cut the path short and ask about another one.
  if (!wide || wide->empty() || wide->find(L'\0') != std::wstring::npos) return false;
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace tollory
