#include "tools/check/diagnostic.h"

#include <cstdio>

namespace tollory::check {
namespace {

constexpr std::size_t kShownLength = 40;

}  // namespace

std::string FormatDiagnostic(const Diagnostic& diagnostic) {
  // A position that the loader could not give still names a place an editor can open.
  const int line = diagnostic.line > 0 ? diagnostic.line : 1;
  const int column = diagnostic.column > 0 ? diagnostic.column : 1;
  const char* severity = diagnostic.severity == Diagnostic::Severity::Error ? "error" : "warning";
  return diagnostic.file.string() + ":" + std::to_string(line) + ":" + std::to_string(column) +
         ": " + severity + ": " + diagnostic.text;
}

std::string QuotedFromFile(std::string_view text) {
  std::string shown = "\"";
  std::size_t taken = 0;
  for (const char c : text) {
    if (taken == kShownLength) {
      shown += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(c);
    // A line end or a terminal control sequence must not break the one-line form.
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
    // Count characters, not the continuation bytes of UTF-8.
    if ((byte & 0xC0) != 0x80) ++taken;
  }
  return shown + "\"";
}

}  // namespace tollory::check
