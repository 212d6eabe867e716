#include <cstdlib>
#include <string>

#include "host/display.h"

namespace tollory {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

bool HasDisplay(std::string_view platform) {
  std::string chosen(platform);
  if (chosen.empty()) chosen = Environment("QT_QPA_PLATFORM");
  // "wayland;xcb" tries each in turn; "xcb:option" carries options.
  const std::string name = chosen.substr(0, chosen.find_first_of(";:"));
  // offscreen, minimal, vnc, linuxfb and the like draw without a display server.
  if (!name.empty() && name != "xcb" && !name.starts_with("wayland")) return true;
  return !Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty();
}

std::string PlatformToChoose(std::string_view platform) {
  if (!platform.empty() || !Environment("QT_QPA_PLATFORM").empty()) return {};
  // Qt 6 prefers Wayland in a Wayland session, and warns when its Wayland plugin is missing.
  const bool wayland =
      !Environment("WAYLAND_DISPLAY").empty() || Environment("XDG_SESSION_TYPE") == "wayland";
  if (wayland && !Environment("DISPLAY").empty()) return "xcb";
  return {};
}

void ChoosePlatform(std::string_view platform) {
  const std::string chosen = PlatformToChoose(platform);
  if (chosen.empty()) return;
  // putenv keeps the text itself, so it lives as long as the process.
  static std::string assignment;
  assignment = "QT_QPA_PLATFORM=" + chosen;
  ::putenv(assignment.data());
}

}  // namespace tollory
