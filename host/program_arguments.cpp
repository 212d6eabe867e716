/*
 * Sorts a command's arguments in a single pass, returning early for help, version or an error;
 * operands read before such a return stay in the result.
 */
#include "host/program_arguments.h"

namespace tollory {

ProgramArguments ReadProgramArguments(std::span<const std::string_view> args,
                                      std::size_t maxOperands) {
  ProgramArguments result;
  bool optionsEnd = false;
  for (const std::string_view arg : args) {
    const bool option = !optionsEnd && arg.size() > 1 && arg.starts_with("-");
    if (option && maxOperands > 0 && arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (option && (arg == "--help" || arg == "-h")) {
      result.action = ProgramArguments::Action::Help;
      return result;
    }
    if (option && (arg == "--version" || arg == "-v")) {
      result.action = ProgramArguments::Action::Version;
      return result;
    }
    // With no operands allowed, 0 == 0 holds at once, so the first one is already extra; with one
    // allowed, "a b" stops at "b".
    if (option || result.operands.size() == maxOperands) {
      result.action =
          option ? ProgramArguments::Action::UnknownOption : ProgramArguments::Action::ExtraOperand;
      result.unknown = std::string(arg);
      return result;
    }
    result.operands.emplace_back(arg);
  }
  return result;
}

}  // namespace tollory
