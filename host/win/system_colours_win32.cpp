#include "host/win/system_colours_win32.h"

#include <windows.h>

namespace tollory {
namespace {

constexpr int kLastIndex = COLOR_MENUBAR;  // 30

}  // namespace

std::optional<std::uint32_t> Win32SystemColours::Rgb(int index) const {
  // GetSysColor answers 0, a valid black, for an index it does not have; the brush tells.
  if (index < 0 || index > kLastIndex || GetSysColorBrush(index) == nullptr) return std::nullopt;
  return static_cast<std::uint32_t>(GetSysColor(index)) & 0x00FFFFFFu;
}

}  // namespace tollory
