#include "host/win/program_starter_win32.h"

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "host/win/code_page.h"

namespace tollory {

bool Win32ProgramStarter::Start(const std::string& path) {
  const auto module = Utf8ToWide(path);
  // A NUL would cut the path short, a quote cannot be part of a file name and would end the
  // program name in the command line early, and a relative path would depend on the current
  // folder.
  if (!module || module->find_first_of(std::wstring_view(L"\0\"", 2)) != std::wstring::npos ||
      !std::filesystem::path(*module).is_absolute()) {
    return false;
  }
  // The program still gets its own path as its first argument, quoted because of blanks.
  std::wstring commandLine = L"\"" + *module + L"\"";

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(module->c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace tollory
