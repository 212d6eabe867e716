/*
 * Copies a path's u8string bytes, unchanged, into a plain std::string.
 */
#include "core/path_text.h"

namespace tollory {

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace tollory
