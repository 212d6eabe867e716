#include "ui/startup_message.h"

#include <system_error>

namespace tollory {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string SamplesHint(const std::filesystem::path& samplesFolder) {
  if (samplesFolder.empty()) return {};
  return "  Sample files are in " + Quoted(samplesFolder) +
         ": copy Adultprices.txt, Childprices.txt and Password.txt from there into that folder.";
}

}  // namespace

std::string StartupFailureMessage(const DataFileError& error,
                                  const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& samplesFolder) {
  const std::string name = error.file().filename().string();
  if (error.kind() == DataFileError::Kind::Missing) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(dataFolder, ignored)) {
      return "The data folder " + Quoted(dataFolder) + " does not exist, so the price file \"" +
             name + "\" cannot be loaded." + SamplesHint(samplesFolder);
    }
    return "The price file \"" + name + "\" was not found in the data folder " +
           Quoted(dataFolder) + "." + SamplesHint(samplesFolder);
  }
  std::string where = error.line() > 0 ? ", line " + std::to_string(error.line()) : std::string();
  return "The price file " + Quoted(error.file()) + where + " cannot be used: " + error.problem() +
         ".  The program cannot start without its prices.";
}

}  // namespace tollory
