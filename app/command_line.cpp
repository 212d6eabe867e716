#include "app/command_line.h"

#include <array>
#include <cstdio>
#include <vector>

#include "build_info.h"
#include "core/path_text.h"
#include "core/startup_message.h"
#include "host/data_folder.h"
#include "host/display.h"

namespace tollory {
namespace {

constexpr std::string_view kProgram = "tollory-shoes";

// The toolkit's documented options: those that take a value (as the next argument or after
// "="), and those that stand alone.
constexpr std::array<std::string_view, 13> kToolkitOptionsWithValue = {
    "style",   "stylesheet",      "platform",     "platformpluginpath", "platformtheme",
    "plugin",  "qwindowgeometry", "qwindowicon",  "qwindowtitle",       "session",
    "display", "geometry",        "qmljsdebugger"};
constexpr std::array<std::string_view, 6> kToolkitFlags = {"reverse", "widgetcount", "nograb",
                                                           "dograb",  "dialogs",     "fontengine"};

template <std::size_t N>
bool OneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::string_view known : names)
    if (name == known) return true;
  return false;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      result.action = CommandLine::Action::Help;
      return result;
    }
    if (arg == "--version" || arg == "-v") {
      result.action = CommandLine::Action::Version;
      return result;
    }
    // The toolkit takes its options with one dash or two.
    std::string_view name = arg;
    if (name.starts_with("--")) {
      name.remove_prefix(2);
    } else if (name.starts_with("-")) {
      name.remove_prefix(1);
    } else {
      name = {};
    }
    std::string_view value;
    bool hasValue = false;
    if (const auto equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
      hasValue = true;
    }
    if (!name.empty() && OneOf(name, kToolkitOptionsWithValue)) {
      if (!hasValue && i + 1 < args.size() && name != "qmljsdebugger") {
        value = args[++i];
        hasValue = true;
      }
      if (hasValue) {
        if (name == "platform") result.platform = std::string(value);
        if (name == "display") result.display = true;
        continue;
      }
    } else if (!name.empty() && OneOf(name, kToolkitFlags)) {
      continue;
    }
    result.action = CommandLine::Action::Unknown;
    result.unknown = std::string(arg);
    return result;
  }
  return result;
}

CommandLineAnswer HelpAnswer(const std::filesystem::path& dataFolder) {
  std::string text;
  text += "Usage: tollory-shoes [--help] [--version] [toolkit options]\n";
  text += "Opens the order form of the shoe store's sales counter.\n";
  text += "\n";
  text += "The prices and the exit password are read at start-up from the data folder\n";
  text += "  " + PathText(dataFolder) + "\n";
  text += "(" + DataFileList() + "). To see what the program\n";
  text += "will charge, and every line that looks like a mistake, run\n";
  text += "  tollory-shoes-check\n";
  text += "before opening the store.\n";
  text += "\n";
  text += "  -h, --help     show this help and exit\n";
  text += "  -v, --version  show the version and exit\n";
  text += "The toolkit's own options (such as -platform, -display or -style) are passed on.\n";
  text += "See tollory-shoes(1) and tollory-shoes-check(1).\n";
  return {text, false, 0};
}

CommandLineAnswer VersionAnswer() {
  return {std::string(kProgram) + " " + build_info::kVersionText + "\n", false, 0};
}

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

int AnswerCommandLine(int argc, char* argv[]) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const CommandLine commandLine = ParseCommandLine(args);

  CommandLineAnswer answer;
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      answer = HelpAnswer(DataFolder());
      break;
    case CommandLine::Action::Version:
      answer = VersionAnswer();
      break;
    case CommandLine::Action::Unknown:
      answer = UnknownOptionAnswer(commandLine.unknown);
      break;
    case CommandLine::Action::Start:
      if (commandLine.display || HasDisplay(commandLine.platform)) {
        ChoosePlatform(commandLine.platform);
        return -1;
      }
      answer = NoDisplayAnswer();
      break;
  }
  std::fputs(answer.text.c_str(), answer.isError ? stderr : stdout);
  return answer.status;
}

}  // namespace tollory
