#include "core/open_for_reading.h"

#include <stdio.h>

namespace tollory {

// fopen would take the name in the ANSI code page, which cannot spell most of the names a
// folder may have; the C runtime's wide form takes the name as the system keeps it.
std::FILE* OpenForReading(const std::filesystem::path& file) {
  return _wfopen(file.c_str(), L"rb");
}

}  // namespace tollory
