#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tollory {

// What a command's own arguments ask for. Both commands take -h/--help and -v/--version, read
// in order: the first of them, or the first argument that is neither one of them nor an
// operand the command takes, decides; what comes after it is not read.
struct ProgramArguments {
  enum class Action { Run, Help, Version, UnknownOption, ExtraOperand };
  Action action = Action::Run;
  std::string unknown;  // the argument that made it UnknownOption or ExtraOperand
  std::vector<std::string> operands;
};

// How both commands' help lists the options they read.
inline constexpr char kProgramOptionsHelp[] =
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n";

// `maxOperands` is how many operands the command takes: arguments that do not start with "-",
// and "-" alone. A command that takes any also takes "--", after which every argument is an
// operand; to one that takes none, "--" is an option it does not know.
ProgramArguments ReadProgramArguments(std::span<const std::string_view> args,
                                      std::size_t maxOperands);

}  // namespace tollory
