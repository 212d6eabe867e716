#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tollory {

// The toolkit's two options that say where it draws, read before it starts: it aborts when it
// finds no display, and --help, --version and a mistyped option must answer without one. Every
// other option of the toolkit is the toolkit's own to know and take out of the arguments.
struct DisplayChoice {
  std::string platform;      // the -platform option's value, when given
  bool display = false;      // whether a -display option was given
  std::string missingValue;  // the one of the two that was given without its value
};
DisplayChoice ReadDisplayChoice(std::span<const std::string_view> args);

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

// Before the toolkit starts: answers the command line when there is no display to start on,
// and gives the exit status; -1 when the toolkit is to start.
int AnswerWithoutToolkit(int argc, char* argv[]);

// Once the toolkit has started and taken its own options out of `argv`: answers what is left,
// when it asks for an answer, and gives the exit status; -1 when the program is to open its
// windows.
int AnswerProgramArguments(int argc, char* argv[]);

}  // namespace tollory
