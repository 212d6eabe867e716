#pragma once

#include <filesystem>
#include <string>

#include "core/data_file_error.h"

namespace tollory {

// The three data files by name, as messages list them.
std::string DataFileList();

// The one message shown when the price files cannot be loaded at start-up. For a missing file
// it names the folder looked in and, when known, where sample files can be copied from. The
// order form shows it, and the check command prints it as the program would.
std::string StartupFailureMessage(const DataFileError& error,
                                  const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& samplesFolder = {});

}  // namespace tollory
