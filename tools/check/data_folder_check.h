#pragma once

#include <filesystem>
#include <vector>

#include "core/price_catalogue.h"
#include "tools/check/diagnostic.h"

namespace tollory::check {

// What the program would make of a data folder: every fault and likely mistake in its files,
// in file order, and the prices it would charge.
struct FolderCheck {
  std::vector<Diagnostic> diagnostics;
  // False when the program would not start with these price files.
  bool starts = true;
  PriceCatalogue catalogue;
  std::filesystem::path passwordFile;
  bool passwordUsable = false;

  // 0 when there is nothing to say, 1 for warnings only, 2 when the program would not start.
  int Status() const;
};

// Loads the price files as the program's start-up does, and reads the password as File, Exit
// does. `samplesFolder` is where the program's messages send the owner for sample files.
FolderCheck CheckDataFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& samplesFolder);

}  // namespace tollory::check
