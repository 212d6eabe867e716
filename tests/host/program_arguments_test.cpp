/*
 * Checks that ReadProgramArguments turns a list of arguments into a single action, with the
 * offending argument or the operands beside it. Every row of the table goes through the same test
 * body. The arguments are read from left to right, and the first that settles the matter hides
 * whatever follows it.
 */
#include "host/program_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tollory {
namespace {

using Action = ProgramArguments::Action;

// unknown holds an operand too many as well as an unknown option. It and operands default to
// empty, so a row names them only when it expects something there.
struct Case {
  const char* name;
  std::vector<std::string_view> args;
  std::size_t maxOperands;
  Action action;
  std::string unknown = {};
  std::vector<std::string> operands = {};
};

class ReadProgramArgumentsTest : public ::testing::TestWithParam<Case> {};

// Both commands read their own options this one way.
TEST_P(ReadProgramArgumentsTest, TheFirstDecisiveArgumentDecides) {
  const Case& c = GetParam();
  const ProgramArguments read = ReadProgramArguments(c.args, c.maxOperands);
  EXPECT_EQ(read.action, c.action);
  EXPECT_EQ(read.unknown, c.unknown);
  // The operands are compared for Run alone; for the other actions the test leaves open what they
  // hold.
  if (c.action == Action::Run) {
    EXPECT_EQ(read.operands, c.operands);
  }
}

// In OneOperandTooMany "a" uses up the limit of 1 and "b" goes beyond it, so "--help" is not
// reached. "--" depends on the limit: with 1 it ends the options and "-x" becomes an operand, with
// 0 it is an unknown option itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadProgramArgumentsTest,
    ::testing::Values(
        Case{"Nothing", {}, 0, Action::Run}, Case{"Help", {"--help"}, 0, Action::Help},
        Case{"ShortHelp", {"-h"}, 1, Action::Help},
        Case{"Version", {"--version"}, 0, Action::Version},
        Case{"ShortVersion", {"-v"}, 1, Action::Version},
        Case{"UnknownLongOption", {"--frobnicate"}, 0, Action::UnknownOption, "--frobnicate"},
        Case{"UnknownShortOption", {"-x"}, 1, Action::UnknownOption, "-x"},
        Case{"HelpWinsOverLaterMistakes", {"--help", "--frobnicate"}, 0, Action::Help},
        Case{"MistakeBeforeHelp",
             {"--frobnicate", "--help"},
             0,
             Action::UnknownOption,
             "--frobnicate"},
        Case{"OperandTaken", {"Tavo Project"}, 1, Action::Run, "", {"Tavo Project"}},
        Case{"OperandNotTaken", {"Tavo Project"}, 0, Action::ExtraOperand, "Tavo Project"},
        Case{"OneOperandTooMany", {"a", "b", "--help"}, 1, Action::ExtraOperand, "b"},
        Case{"DashAloneIsAnOperand", {"-"}, 1, Action::Run, "", {"-"}},
        Case{"DashAloneNotTaken", {"-"}, 0, Action::ExtraOperand, "-"},
        Case{"OptionsEnd", {"--", "-x"}, 1, Action::Run, "", {"-x"}},
        Case{"HelpAfterOptionsEnd", {"--", "--help"}, 1, Action::Run, "", {"--help"}},
        Case{"OptionsEndUnknownWithoutOperands", {"--"}, 0, Action::UnknownOption, "--"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tollory
