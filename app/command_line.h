#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tollory {

// What the program's arguments ask for, read before the toolkit starts: the toolkit aborts
// without a display, and --help, --version and a mistyped option must answer without one.
struct CommandLine {
  enum class Action { Start, Help, Version, Unknown };
  Action action = Action::Start;
  std::string unknown;   // the first argument that is neither ours nor the toolkit's
  std::string platform;  // the toolkit's -platform option, when given
  bool display = false;  // whether the toolkit's -display option was given
};

// `args` without the program's name. The toolkit's own options (-style fusion, -platform
// offscreen, --reverse, ...) are recognised, with their values, and left to it.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// What the program prints instead of starting, and its exit status.
struct CommandLineAnswer {
  std::string text;  // ends with a line end
  bool isError = false;
  int status = 0;
};

CommandLineAnswer HelpAnswer(const std::filesystem::path& dataFolder);
CommandLineAnswer VersionAnswer();
CommandLineAnswer UnknownOptionAnswer(std::string_view option);
CommandLineAnswer NoDisplayAnswer();

// Prints the answer, when the command line asks for one or there is no display, and gives the
// exit status; -1 when the program is to start its windows.
int AnswerCommandLine(int argc, char* argv[]);

}  // namespace tollory
