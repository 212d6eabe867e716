/*
 * Passes the native name unchanged to fopen; the caller closes the stream.
 */
#include "core/open_for_reading.h"

namespace tollory {

std::FILE* OpenForReading(const std::filesystem::path& file) {
  return std::fopen(file.c_str(), "rb");
}

}  // namespace tollory
