/*
 * Checks how the display options are read from the arguments, and the texts and exit statuses of
 * the command-line answers. The option rows run through one parameterized test that compares all
 * three fields of DisplayChoice. The answers for help, version, an unknown option and a missing
 * display share a second test.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tollory {
namespace {

// One row: the arguments and the choice expected from them. The defaults describe no platform, no
// display and no missing value, so a row spells out only the fields up to the last one that
// differs.
struct Case {
  const char* name;
  std::vector<std::string_view> args;
  std::string platform = {};
  bool display = false;
  std::string missingValue = {};
};

class ReadDisplayChoiceTest : public ::testing::TestWithParam<Case> {};

// Only the two options that decide whether there is a display are read before the toolkit;
// the toolkit takes every option of its own out of the arguments itself.
TEST_P(ReadDisplayChoiceTest, ReadsWhereTheToolkitIsToDraw) {
  const Case& c = GetParam();
  const DisplayChoice choice = ReadDisplayChoice(c.args);
  EXPECT_EQ(choice.platform, c.platform);
  EXPECT_EQ(choice.display, c.display);
  EXPECT_EQ(choice.missingValue, c.missingValue);
}

// The row {"-display", ":3"} expects an empty platform and display true; the display's own value
// is not compared. The lambda at the end names each test after its row, so names must be unique
// and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDisplayChoiceTest,
    ::testing::Values(
        Case{"Nothing", {}}, Case{"PlatformWithItsValue", {"-platform", "offscreen"}, "offscreen"},
        Case{"PlatformWithTwoDashes", {"--platform", "xcb:nograb"}, "xcb:nograb"},
        Case{"TheLastPlatformCounts", {"-platform", "xcb", "-platform", "vnc"}, "vnc"},
        Case{"DisplayOption", {"-display", ":3"}, "", true},
        Case{"AmongOtherOptions", {"-style", "fusion", "-display", ":3", "--reverse"}, "", true},
        Case{"OptionMissingItsValue", {"--help", "-platform"}, "", false, "-platform"},
        Case{"DisplayMissingItsValue", {"-display"}, "", false, "-display"},
        Case{"NameThatOnlyStartsLikeOne", {"-platforms", "x"}},
        // Qt takes no "=" with these two, so neither does the program.
        Case{"EqualsIsNoValue", {"--platform=xcb"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineAnswerTest, SaysWhatEachAnswerIsFor) {
  const CommandLineAnswer help = HelpAnswer("/home/clerk/.local/share/Tavo Project");
  EXPECT_EQ(help.status, 0);
  EXPECT_FALSE(help.isError);
  // The newline in the searched text checks that the folder, blank included, ends its line.
  EXPECT_NE(help.text.find("/home/clerk/.local/share/Tavo Project\n"), std::string::npos);
  EXPECT_NE(help.text.find("tollory-shoes-check"), std::string::npos);

  const CommandLineAnswer version = VersionAnswer();
  EXPECT_EQ(version.text, "tollory-shoes 1.0.0\n");
  EXPECT_EQ(version.status, 0);

  // Errors must be a single line: the first newline has to be the last character, as in "ab\n",
  // where it is found at 2 and the size is 3.
  for (const CommandLineAnswer& error : {UnknownOptionAnswer("--frob"), NoDisplayAnswer()}) {
    EXPECT_TRUE(error.isError);
    EXPECT_EQ(error.text.find('\n'), error.text.size() - 1) << "one line: " << error.text;
  }
  // The two errors stay distinguishable by exit status: 2 for a wrong option, 1 for no display.
  EXPECT_EQ(UnknownOptionAnswer("--frob").status, 2);
  EXPECT_EQ(NoDisplayAnswer().status, 1);
}

}  // namespace
}  // namespace tollory
