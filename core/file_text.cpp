/*
 * Builds the quoted text in one pass: control bytes go through AppendEscaped, other bytes are
 * copied, and "..." ends the text when a forty-first character begins.
 */
#include "core/file_text.h"

#include <cstdio>

namespace tollory {
namespace {

constexpr std::size_t kShownLength = 40;

void AppendEscaped(std::string& shown, unsigned char byte) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  shown += escaped;
}

}  // namespace

std::string QuotedFromFile(std::string_view text) {
  std::string shown = "\"";
  std::size_t taken = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Count characters, not the continuation bytes of UTF-8.
    if ((byte & 0xC0) != 0x80 && taken++ == kShownLength) {
      shown += "...";
      break;
    }
    // UTF-8 writes U+0080 to U+009F as 0xC2 and a byte up to 0x9F, so the pair is escaped
    // together: U+0085 gives \xC2\x85, while 0xC2 0xA0 is copied.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c1) {
      AppendEscaped(shown, byte);
      AppendEscaped(shown, static_cast<unsigned char>(text[++i]));
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendEscaped(shown, byte);
    } else {
      shown += static_cast<char>(byte);
    }
  }
  return shown + "\"";
}

}  // namespace tollory
