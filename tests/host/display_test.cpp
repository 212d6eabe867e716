#include "host/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tollory {
namespace {

struct Case {
  const char* name;
  const char* qpaPlatform;  // nullptr: unset
  const char* display;
  const char* waylandDisplay;
  const char* platformOption;
  bool expected;
};

void SetOrUnset(const char* variable, const char* value) {
  if (value == nullptr) {
    ::unsetenv(variable);
  } else {
    ::setenv(variable, value, 1);
  }
}

class HasDisplayTest : public ::testing::TestWithParam<Case> {};

TEST_P(HasDisplayTest, JudgesFromTheEnvironmentAndThePlatform) {
  const Case& c = GetParam();
  SetOrUnset("QT_QPA_PLATFORM", c.qpaPlatform);
  SetOrUnset("DISPLAY", c.display);
  SetOrUnset("WAYLAND_DISPLAY", c.waylandDisplay);
  EXPECT_EQ(HasDisplay(c.platformOption), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HasDisplayTest,
    ::testing::Values(Case{"Nothing", nullptr, nullptr, nullptr, "", false},
                      Case{"EmptyVariables", "", "", "", "", false},
                      Case{"X11", nullptr, ":0", nullptr, "", true},
                      Case{"Wayland", nullptr, nullptr, "wayland-0", "", true},
                      Case{"XcbWithoutDisplay", "xcb", nullptr, nullptr, "", false},
                      Case{"WaylandListWithoutDisplay", "wayland;xcb", nullptr, nullptr, "", false},
                      Case{"OffscreenNeedsNone", "offscreen", nullptr, nullptr, "", true},
                      Case{"OptionOverVariable", "offscreen", nullptr, nullptr, "xcb", false},
                      Case{"OptionWithArguments", nullptr, nullptr, nullptr, "vnc:size=800x600",
                           true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tollory
