#pragma once

#include <filesystem>

#include "core/price_catalogue.h"
#include "tools/check/diagnostic.h"

namespace tollory::check {

// What the program would make of a data folder: the prices it would charge, and whether the
// password can end it. Every fault and likely mistake in its files went to the sink, in file
// order, as it was found.
struct FolderCheck {
  // Whether anything went to the sink.
  bool saidAnything = false;
  // False when the program would not start with these price files.
  bool starts = true;
  PriceCatalogue catalogue;
  std::filesystem::path passwordFile;
  bool passwordUsable = false;

  // 0 when there is nothing to say, 1 when the program starts but something was said, 2 when
  // the program would not start.
  int Status() const;
};

// Loads the price files as the program's start-up does, and reads the password as File, Exit
// does. `samplesFolder` is where the program's messages send the owner for sample files.
FolderCheck CheckDataFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& samplesFolder, DiagnosticSink& sink);

}  // namespace tollory::check
