// Asks the top-level window with the caption given as the argument to close, the way Windows
// does (WM_CLOSE), and waits until the window has handled the request. Exits 0 when the window
// is still shown afterwards, 1 when it closed, 2 when there is no such window.
#include <windows.h>

#include <cstdio>

int main() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr || count != 2) {
    std::fputs("usage: close_request CAPTION\n", stderr);
    return 2;
  }
  HWND window = FindWindowW(nullptr, args[1]);
  if (window == nullptr) {
    std::fputs("no window with that caption\n", stderr);
    return 2;
  }
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 30000, &ignored);
  const bool open = IsWindow(window) && IsWindowVisible(window);
  std::puts(open ? "open" : "closed");
  return open ? 0 : 1;
}
