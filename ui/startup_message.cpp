/*
 * Turns a data file error into the start-up text, looking at the disk again when the file is
 * missing, to tell a bad data folder from an absent file.
 */
#include "ui/startup_message.h"

#include <system_error>

#include "ui/texts.h"

namespace tollory {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string SamplesHint(const std::filesystem::path& samplesFolder) {
  // An empty result lets the callers append the hint unconditionally.
  if (samplesFolder.empty()) return {};
  return texts::SamplesHint(Quoted(samplesFolder));
}

}  // namespace

std::string StartupFailureMessage(const DataFileError& error,
                                  const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& samplesFolder) {
  const std::string name = error.file().filename().string();
  if (error.kind() == DataFileError::Kind::Missing) {
    // With an error code, a failed lookup is returned as a status instead of thrown, so a message
    // still comes out.
    std::error_code ignored;
    const auto folder = std::filesystem::status(dataFolder, ignored);
    // A path that does not exist is no directory either, so existence is tested first; it falls
    // through to the next branch.
    if (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder)) {
      return texts::DataFolderIsAFileMessage(Quoted(dataFolder), name);
    }
    if (!std::filesystem::is_directory(folder)) {
      return texts::NoDataFolderMessage(Quoted(dataFolder), name) + SamplesHint(samplesFolder);
    }
    return texts::PriceFileMissingMessage(name, Quoted(dataFolder)) + SamplesHint(samplesFolder);
  }
  return texts::PriceFileUnusableMessage(Quoted(error.file()), error.Place(), error.problem());
}

}  // namespace tollory
