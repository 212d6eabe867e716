/*
 * Decides whether the program starts or only prints an answer, in one step before the toolkit
 * exists and one after. The first looks at where to draw: with a display at hand it lets the start
 * go ahead, otherwise a short-lived toolkit strips its own options and the rest is answered at
 * once. The second answers what the real toolkit left. Both end in AnswerFor, where a negative
 * status means there is nothing to print.
 */
#include "app/command_line.h"

#include <QApplication>
#include <cstdio>
#include <vector>

#include "build_info.h"
#include "core/path_text.h"
#include "core/startup_message.h"
#include "host/data_folder.h"
#include "host/display.h"
#include "host/program_arguments.h"

namespace tollory {
namespace {

constexpr std::string_view kProgram = "tollory-shoes";

// The toolkit takes its options with one dash or two, and the value as the next argument.
bool IsToolkitOption(std::string_view arg, std::string_view name) {
  // Two dashes are cut to one, so "--platform" and "-platform" meet the same test: 9 characters
  // against a name of 8, then the text after the dash. A joined "-platform=x" is longer and does
  // not match.
  if (arg.starts_with("--")) arg.remove_prefix(1);
  return arg.size() == name.size() + 1 && arg.starts_with("-") && arg.substr(1) == name;
}

void Print(const CommandLineAnswer& answer) {
  std::fputs(answer.text.c_str(), answer.isError ? stderr : stdout);
}

std::vector<std::string_view> ArgumentsOf(int argc, char* argv[]) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

// The answer to what the program's own arguments ask for; nothing (status -1) for a start.
CommandLineAnswer AnswerFor(const ProgramArguments& arguments) {
  switch (arguments.action) {
    case ProgramArguments::Action::Help:
      return HelpAnswer(DataFolder());
    case ProgramArguments::Action::Version:
      return VersionAnswer();
    case ProgramArguments::Action::UnknownOption:
    case ProgramArguments::Action::ExtraOperand:
      return UnknownOptionAnswer(arguments.unknown);
    case ProgramArguments::Action::Run:
      break;
  }
  return {{}, false, -1};
}

// Its messages say nothing to the user here: only what it leaves of the arguments counts.
void Silent(QtMsgType, const QMessageLogContext&, const QString&) {}

// What the toolkit leaves of the arguments, asked of it on a platform that draws without a
// display. The user's own -platform options go, so that it starts on that one.
std::vector<std::string> ProgramArgumentsLeftByToolkit(int argc, char* argv[]) {
  std::vector<std::string> given;
  for (int i = 1; i < argc; ++i) {
    if (IsToolkitOption(argv[i], "platform") && i + 1 < argc) {
      ++i;
      continue;
    }
    given.emplace_back(argv[i]);
  }
  std::string name = argv[0];
  std::string platformOption = "-platform";
  std::string platform = "offscreen";
  std::vector<char*> toolkitArgs{name.data(), platformOption.data(), platform.data()};
  for (std::string& arg : given) toolkitArgs.push_back(arg.data());
  // Counted before the closing null goes in, since that is not an argument. The pointers lead into
  // the strings above, which must outlive the toolkit and stay unchanged from here on.
  int count = static_cast<int>(toolkitArgs.size());
  toolkitArgs.push_back(nullptr);

  const QtMessageHandler previous = qInstallMessageHandler(&Silent);
  std::vector<std::string> left;
  {
    // QApplication takes the count by reference and lowers it as it removes the options it knows,
    // so the loop sees just the remainder. The inner scope ends the toolkit before the message
    // handler is put back, which keeps its closing messages silent too.
    const QApplication toolkit(count, toolkitArgs.data());
    for (int i = 1; i < count; ++i) left.emplace_back(toolkitArgs[static_cast<std::size_t>(i)]);
  }
  qInstallMessageHandler(previous);
  return left;
}

}  // namespace

// A matching option takes the next argument with it, so in "-display -platform" the second word is
// a value and not an option. A repeated -platform keeps its last value.
DisplayChoice ReadDisplayChoice(std::span<const std::string_view> args) {
  DisplayChoice choice;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool platform = IsToolkitOption(args[i], "platform");
    if (!platform && !IsToolkitOption(args[i], "display")) continue;
    if (i + 1 == args.size()) {
      choice.missingValue = std::string(args[i]);
      break;
    }
    if (platform) {
      choice.platform = std::string(args[++i]);
    } else {
      choice.display = true;
      ++i;
    }
  }
  return choice;
}

CommandLineAnswer HelpAnswer(const std::filesystem::path& dataFolder) {
  const std::string text =
      "Usage: tollory-shoes [--help] [--version] [toolkit options]\n"
      "Opens the order form of the shoe store's sales counter.\n\n"
      "The prices and the exit password are read at start-up from the data folder\n  " +
      PathText(dataFolder) + "\n(" + DataFileList() +
      "). To see what the program\n"
      "will charge, and every line that looks like a mistake, run\n"
      "  tollory-shoes-check\n"
      "before opening the store.\n\n" +
      kProgramOptionsHelp +
      "The toolkit's own options (such as -platform, -display or -style) are passed on.\n"
      "See tollory-shoes(1) and tollory-shoes-check(1).\n";
  return {text, false, 0};
}

CommandLineAnswer VersionAnswer() {
  return {std::string(kProgram) + " " + build_info::kVersionText + "\n", false, 0};
}

// The leading dash picks the wording: "-x" is an unknown option, "shoes" an unexpected argument.
CommandLineAnswer UnknownOptionAnswer(std::string_view option) {
  const char* what = option.starts_with("-") ? "unknown option" : "unexpected argument";
  return {std::string(kProgram) + ": " + what + " \"" + std::string(option) +
              "\" (see tollory-shoes --help)\n",
          true, 2};
}

CommandLineAnswer NoDisplayAnswer() {
  return {std::string(kProgram) +
              ": no display to show the order form on (neither DISPLAY nor WAYLAND_DISPLAY "
              "is set)\n",
          true, 1};
}

int AnswerWithoutToolkit(int argc, char* argv[]) {
  const std::vector<std::string_view> args = ArgumentsOf(argc, argv);
  const DisplayChoice choice = ReadDisplayChoice(args);
  if (!choice.missingValue.empty()) {
    Print(UnknownOptionAnswer(choice.missingValue));
    // The same status as in UnknownOptionAnswer; the two must change together.
    return 2;
  }
  if (choice.display || HasDisplay(choice.platform)) {
    ChoosePlatform(choice.platform);
    return -1;
  }
  const std::vector<std::string> left = ProgramArgumentsLeftByToolkit(argc, argv);
  const std::vector<std::string_view> leftViews(left.begin(), left.end());
  CommandLineAnswer answer = AnswerFor(ReadProgramArguments(leftViews, 0));
  // Without a display a plain start cannot go ahead, so the negative status becomes the no-display
  // error with status 1, and this path never returns -1.
  if (answer.status < 0) answer = NoDisplayAnswer();
  Print(answer);
  return answer.status;
}

int AnswerProgramArguments(int argc, char* argv[]) {
  const std::vector<std::string_view> args = ArgumentsOf(argc, argv);
  const CommandLineAnswer answer = AnswerFor(ReadProgramArguments(args, 0));
  if (answer.status >= 0) Print(answer);
  return answer.status;
}

}  // namespace tollory
