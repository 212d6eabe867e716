#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tollory {
namespace {

using Action = CommandLine::Action;

struct Case {
  const char* name;
  std::vector<std::string_view> args;
  Action action;
  std::string unknown = {};
  std::string platform = {};
  bool display = false;
};

class ParseCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseCommandLineTest, SortsOutOursFromTheToolkits) {
  const Case& c = GetParam();
  const CommandLine parsed = ParseCommandLine(c.args);
  EXPECT_EQ(parsed.action, c.action);
  EXPECT_EQ(parsed.unknown, c.unknown);
  if (c.action == Action::Start) {
    EXPECT_EQ(parsed.platform, c.platform);
    EXPECT_EQ(parsed.display, c.display);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    ::testing::Values(
        Case{"Nothing", {}, Action::Start}, Case{"Help", {"--help"}, Action::Help},
        Case{"ShortHelp", {"-h"}, Action::Help}, Case{"Version", {"--version"}, Action::Version},
        Case{"ShortVersion", {"-v"}, Action::Version},
        Case{"VersionAfterToolkitOptions",
             {"-style", "fusion", "--reverse", "--version"},
             Action::Version},
        Case{"PlatformWithItsValue", {"-platform", "offscreen"}, Action::Start, "", "offscreen"},
        Case{"PlatformWithTwoDashesAndEquals",
             {"--platform=xcb:nograb"},
             Action::Start,
             "",
             "xcb:nograb"},
        Case{"DisplayOption", {"-display", ":3"}, Action::Start, "", "", true},
        Case{"StyleEquals",
             {"-style=fusion", "-stylesheet", "x.qss", "-widgetcount"},
             Action::Start},
        Case{"WindowOptions",
             {"-qwindowgeometry", "640x480", "-qwindowtitle", "Till 2", "-session", "abc"},
             Action::Start},
        // A value is never mistaken for an option: "--help" here is the style's name.
        Case{"ValueThatLooksLikeAnOption", {"-style", "--help"}, Action::Start},
        Case{"UnknownLongOption", {"--frobnicate"}, Action::Unknown, "--frobnicate"},
        Case{"UnknownAfterKnown", {"-reverse", "-x"}, Action::Unknown, "-x"},
        Case{"OptionMissingItsValue", {"-platform"}, Action::Unknown, "-platform"},
        Case{"NameThatOnlyStartsLikeOne", {"-platforms", "x"}, Action::Unknown, "-platforms"},
        Case{"Argument", {"Tavo Project"}, Action::Unknown, "Tavo Project"},
        Case{"HelpWinsOverLaterMistakes", {"--help", "--frobnicate"}, Action::Help},
        Case{"MistakeBeforeHelp", {"--frobnicate", "--help"}, Action::Unknown, "--frobnicate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineAnswerTest, SaysWhatEachAnswerIsFor) {
  const CommandLineAnswer help = HelpAnswer("/home/clerk/.local/share/Tavo Project");
  EXPECT_EQ(help.status, 0);
  EXPECT_FALSE(help.isError);
  EXPECT_NE(help.text.find("/home/clerk/.local/share/Tavo Project\n"), std::string::npos);
  EXPECT_NE(help.text.find("tollory-shoes-check"), std::string::npos);

  const CommandLineAnswer version = VersionAnswer();
  EXPECT_EQ(version.text, "tollory-shoes 1.0.0\n");
  EXPECT_EQ(version.status, 0);

  for (const CommandLineAnswer& error : {UnknownOptionAnswer("--frob"), NoDisplayAnswer()}) {
    EXPECT_TRUE(error.isError);
    EXPECT_EQ(error.text.find('\n'), error.text.size() - 1) << "one line: " << error.text;
  }
  EXPECT_EQ(UnknownOptionAnswer("--frob").status, 2);
  EXPECT_EQ(NoDisplayAnswer().status, 1);
}

}  // namespace
}  // namespace tollory
