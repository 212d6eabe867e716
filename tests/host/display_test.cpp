/*
 * Checks, over two tables of settings, whether HasDisplay finds something to show windows on and
 * which platform PlatformToChoose names. Each case sets or unsets the environment variables first,
 * then passes the platform option and compares the answer. The environment is shared by the whole
 * process, so a case has to set every variable its function depends on rather than rely on what an
 * earlier case left behind.
 */
#include "host/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/environment.h"

namespace tollory {
namespace {

// A null pointer and "" are different inputs here, a variable that is unset and one that is set
// but empty. The first two rows expect both to count as no display.
struct Case {
  const char* name;
  const char* qpaPlatform;  // nullptr: unset
  const char* display;
  const char* waylandDisplay;
  const char* platformOption;
  bool expected;
};

using testing::SetOrUnset;

class HasDisplayTest : public ::testing::TestWithParam<Case> {};

TEST_P(HasDisplayTest, JudgesFromTheEnvironmentAndThePlatform) {
  const Case& c = GetParam();
  SetOrUnset("QT_QPA_PLATFORM", c.qpaPlatform);
  SetOrUnset("DISPLAY", c.display);
  SetOrUnset("WAYLAND_DISPLAY", c.waylandDisplay);
  EXPECT_EQ(HasDisplay(c.platformOption), c.expected);
}

// In OptionOverVariable the variable's "offscreen" would need no display, but the option "xcb"
// overrides it and DISPLAY is unset, so the answer is false. OptionWithArguments expects true with
// no display at all, arguments after the colon included.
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

// The program's own choice of toolkit platform, when the user made none.
struct PlatformCase {
  const char* name;
  const char* qpaPlatform;  // nullptr: unset
  const char* display;
  const char* waylandDisplay;
  const char* sessionType;
  const char* platformOption;
  // "" means that no platform is named, either because the user chose one or because the settings
  // call for none.
  const char* expected;
};

class PlatformToChooseTest : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformToChooseTest, PrefersXWaylandAndObeysTheUser) {
  const PlatformCase& c = GetParam();
  SetOrUnset("QT_QPA_PLATFORM", c.qpaPlatform);
  SetOrUnset("DISPLAY", c.display);
  SetOrUnset("WAYLAND_DISPLAY", c.waylandDisplay);
  SetOrUnset("XDG_SESSION_TYPE", c.sessionType);
  EXPECT_EQ(PlatformToChoose(c.platformOption), c.expected);
}

// "xcb" needs a non-empty DISPLAY and one sign of Wayland. WaylandSessionTypeAlone has only the
// session type for that sign, and EmptyVariableIsNoChoice only WAYLAND_DISPLAY.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformToChooseTest,
    ::testing::Values(
        PlatformCase{"X11Only", nullptr, ":0", nullptr, "x11", "", ""},
        PlatformCase{"WaylandWithXWayland", nullptr, ":0", "wayland-0", "wayland", "", "xcb"},
        PlatformCase{"WaylandSessionTypeAlone", nullptr, ":0", nullptr, "wayland", "", "xcb"},
        PlatformCase{"WaylandOnly", nullptr, nullptr, "wayland-0", "wayland", "", ""},
        PlatformCase{"EmptyDisplay", nullptr, "", "wayland-0", "wayland", "", ""},
        PlatformCase{"VariableObeyed", "wayland", ":0", "wayland-0", "wayland", "", ""},
        PlatformCase{"OptionObeyed", nullptr, ":0", "wayland-0", "wayland", "wayland", ""},
        PlatformCase{"EmptyVariableIsNoChoice", "", ":0", "wayland-0", nullptr, "", "xcb"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tollory
