// A stand-in for the system-information program: when started, it records how it was started
// (its own path, its command line and how its window is to be shown) in the file that
// TOLLORY_START_RECORD names, written whole under another name first and then renamed.
#include <windows.h>

#include <string>

#include "host/win/code_page.h"

namespace {

std::wstring Environment(const wchar_t* name) {
  std::wstring value(32768, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), 32768);
  value.resize(length < 32768 ? length : 0);
  return value;
}

std::wstring OwnPath() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), 32768));
  return path;
}

bool WriteWhole(const std::wstring& file, const std::string& bytes) {
  const std::wstring partial = file + L".partial";
  HANDLE handle = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  CloseHandle(handle);
  return ok && MoveFileExW(partial.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int main() {
  const std::wstring record = Environment(L"TOLLORY_START_RECORD");
  if (record.empty()) return 2;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  const std::string show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0
                               ? std::to_string(startup.wShowWindow)
                               : std::string("unset");
  const std::string text = "module=" + tollory::WideToUtf8(OwnPath()).value_or("?") + "\n" +
                           "command=" + tollory::WideToUtf8(GetCommandLineW()).value_or("?") +
                           "\n" + "show=" + show + "\n";
  return WriteWhole(record, text) ? 0 : 1;
}
