/*
 * Builds the start-up failure text from a DataFileError. A missing file leads to one of three
 * messages, chosen by what stands at the data folder's path; any other kind gives the file's full
 * path, the place when there is one, and the problem.
 */
#include "core/startup_message.h"

#include <system_error>

#include "core/data_file.h"
#include "core/path_text.h"

namespace tollory {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + PathText(path) + "\""; }

std::string SamplesHint(const std::filesystem::path& samplesFolder) {
  // With no samples folder the hint is empty, so callers append it without a test of their own.
  if (samplesFolder.empty()) return {};
  return "  Sample files are in " + Quoted(samplesFolder) + ": copy " + DataFileList() +
         " from there into that folder.";
}

}  // namespace

std::string DataFileList() {
  return std::string(kAdultPricesFileName) + ", " + kChildPricesFileName + " and " +
         kPasswordFileName;
}

std::string StartupFailureMessage(const DataFileError& error,
                                  const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& samplesFolder) {
  const std::string name = PathText(error.file().filename());
  if (error.kind() == DataFileError::Kind::Missing) {
    // With an error_code a filesystem failure does not throw, so a message is still built. Both
    // tests below use this one status; a folder that does not exist fails the first and is caught
    // by the second.
    std::error_code ignored;
    const auto folder = std::filesystem::status(dataFolder, ignored);
    if (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder)) {
      return "The data folder " + Quoted(dataFolder) +
             " is a file, not a folder, so the price file \"" + name +
             "\" cannot be loaded from it.";
    }
    if (!std::filesystem::is_directory(folder)) {
      return "The data folder " + Quoted(dataFolder) + " does not exist, so the price file \"" +
             name + "\" cannot be loaded." + SamplesHint(samplesFolder);
    }
    return "The price file \"" + name + "\" was not found in the data folder " +
           Quoted(dataFolder) + "." + SamplesHint(samplesFolder);
  }
  // The place ("line 3, column 1") is empty when the fault is in no one place.
  const std::string place = error.Place();
  const std::string where = place.empty() ? std::string() : ", " + place;
  return "The price file " + Quoted(error.file()) + where + " cannot be used: " + error.problem() +
         ".  The program cannot start without its prices.";
}

}  // namespace tollory
