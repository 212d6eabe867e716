// tollory-shoes-check [FOLDER]: what the program will charge, and every line of its data files
// that looks like a mistake, before the store opens. It needs no display.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "build_info.h"
#include "core/path_text.h"
#include "host/data_folder.h"
#include "host/program_arguments.h"
#include "host/samples_folder.h"
#include "tools/check/data_folder_check.h"
#include "tools/check/diagnostic_printer.h"
#include "tools/check/hidden_folders.h"
#include "tools/check/price_table.h"

namespace {

constexpr const char* kProgram = "tollory-shoes-check";

void PrintHelp() {
  const std::string text =
      "Usage: tollory-shoes-check [FOLDER]\n"
      "Reads the shoe store's price files and password file exactly as tollory-shoes\n"
      "does, prints every fault and every line that looks like a mistake as\n"
      "FILE:LINE:COLUMN: error|warning: TEXT, then the prices the program will charge.\n\n"
      "FOLDER is the program's data folder when not given:\n  " +
      tollory::PathText(tollory::DataFolder()) + "\n\n" + tollory::kProgramOptionsHelp +
      "\n"
      "Exit status: 0 nothing to say, 1 warnings only, 2 the program would not start.\n"
      "See tollory-shoes-check(1).\n";
  std::fputs(text.c_str(), stdout);
}

int CommandLineError(std::string_view what, std::string_view argument) {
  std::fprintf(stderr, "%s: %.*s \"%.*s\" (see tollory-shoes-check --help)\n", kProgram,
               static_cast<int>(what.size()), what.data(), static_cast<int>(argument.size()),
               argument.data());
  return 2;
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// After the findings, which were written as they were made: what the program will do.
void PrintOutcome(const tollory::check::FolderCheck& result, bool findingsWritten) {
  using tollory::AgeGroup;
  // Blocks of lines, one blank line between them.
  std::vector<std::string> blocks;
  std::string state;
  if (result.passwordUsable)
    state += "The password file \"" + tollory::PathText(result.passwordFile) +
             "\" holds a usable password.\n";
  if (!result.starts)
    state += "The program would not start with these price files, so it charges nothing.\n";
  blocks.push_back(state);

  if (result.starts) {
    for (const auto& [group, heading] : {std::pair{AgeGroup::Adult, "Adult prices"},
                                         std::pair{AgeGroup::Children, "Children prices"}}) {
      blocks.push_back(std::string(heading) + ":\n" +
                       tollory::check::PriceTableText(result.catalogue, group));
    }
  }

  std::string text;
  bool first = !findingsWritten;
  for (const std::string& block : blocks) {
    if (block.empty()) continue;
    if (!first) text += "\n";
    text += block;
    first = false;
  }
  Print(text);
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto arguments = tollory::ReadProgramArguments(args, 1);
  using Action = tollory::ProgramArguments::Action;
  switch (arguments.action) {
    case Action::Help:
      PrintHelp();
      return 0;
    case Action::Version:
      std::printf("%s %s\n", kProgram, tollory::build_info::kVersionText);
      return 0;
    case Action::UnknownOption:
      return CommandLineError("unknown option", arguments.unknown);
    case Action::ExtraOperand:
      return CommandLineError("one folder only, not also", arguments.unknown);
    case Action::Run:
      break;
  }
  const std::vector<std::string>& folders = arguments.operands;

  const std::filesystem::path folder =
      folders.empty() ? tollory::DataFolder() : std::filesystem::path(folders.front());
  // The folder first, and what the program's own search passes over, before the findings.
  Print("Checking the data folder \"" + tollory::PathText(folder) + "\".\n");
  // A folder given on the command line is the owner's choice; the program's own search can
  // pass over a folder that the owner meant it to read.
  const auto hidden = folders.empty()
                          ? tollory::check::HiddenDataFolders(folder, tollory::DataFolderSearch())
                          : std::vector<std::filesystem::path>();
  for (const auto& other : hidden) Print(tollory::check::HiddenFolderWarning(other, folder) + "\n");
  tollory::check::DiagnosticPrinter findings(stdout);
  const auto result =
      tollory::check::CheckDataFolder(folder, tollory::ProgramSamplesFolder(), findings);
  PrintOutcome(result, findings.wroteAny() || !hidden.empty());
  return std::max(result.Status(), hidden.empty() ? 0 : 1);
}
