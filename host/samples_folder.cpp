#include "host/samples_folder.h"

#include <system_error>

#include "host/program_folder.h"

namespace tollory {

std::filesystem::path SamplesFolder(const std::filesystem::path& programFolder,
                                    std::initializer_list<std::filesystem::path> places) {
  for (const std::filesystem::path& place : places) {
    if (place.empty()) continue;
    // Never a place under the working folder, which has nothing to do with the program.
    if (place.is_relative() && !programFolder.is_absolute()) continue;
    // "<prefix>/bin/../share/..." reads better in a message as "<prefix>/share/...".
    const std::filesystem::path folder =
        (place.is_absolute() ? place : programFolder / place).lexically_normal();
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return {};
}

std::filesystem::path ProgramSamplesFolder() {
  return SamplesFolder(ProgramFolder(), {TOLLORY_INSTALLED_SAMPLES, TOLLORY_SOURCE_SAMPLES});
}

}  // namespace tollory
