#include "tools/check/diagnostic.h"

#include "core/path_text.h"

namespace tollory::check {

std::string FormatDiagnostic(const Diagnostic& diagnostic) {
  // A position that the loader could not give still names a place an editor can open.
  const int line = diagnostic.line > 0 ? diagnostic.line : 1;
  const int column = diagnostic.column > 0 ? diagnostic.column : 1;
  const char* severity = diagnostic.severity == Diagnostic::Severity::Error     ? "error"
                         : diagnostic.severity == Diagnostic::Severity::Warning ? "warning"
                                                                                : "note";
  return PathText(diagnostic.file) + ":" + std::to_string(line) + ":" + std::to_string(column) +
         ": " + severity + ": " + diagnostic.text;
}

}  // namespace tollory::check
