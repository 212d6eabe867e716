/*
 * Prints findings to a C stream and caps the repetitive ones. The counting happens in WillShow,
 * while Report prints whatever it is given, so a caller has to ask first for the cap to hold.
 * FileDone turns the surplus into notes and starts the counts afresh for the next file.
 */
#include "tools/check/diagnostic_printer.h"

#include <algorithm>
#include <string>

namespace tollory::check {

void DiagnosticPrinter::Write(const std::string& line) {
  // The whole line, even if a text held a NUL.
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  wroteAny_ = true;
}

bool DiagnosticPrinter::WillShow(std::string_view kind, Diagnostic::Severity severity,
                                 const std::filesystem::path& file, int line, int column) {
  if (kind.empty()) return true;
  auto found = std::find_if(kinds_.begin(), kinds_.end(),
                            [&](const KindCount& k) { return k.kind == kind; });
  // The entry keeps only a view of the kind, so the caller's text has to live until FileDone.
  if (found == kinds_.end()) found = kinds_.insert(kinds_.end(), KindCount{kind, 0, {}});
  // The tenth finding brings the count to 10 and is shown; the eleventh is held back and leaves
  // its place for the note.
  if (++found->count <= kShownPerKind) return true;
  if (found->count == kShownPerKind + 1)
    found->firstUnshown = Diagnostic{file, line, column, severity, {}, kind};
  return false;
}

void DiagnosticPrinter::Report(const Diagnostic& diagnostic) {
  Write(FormatDiagnostic(diagnostic));
}

void DiagnosticPrinter::FileDone() {
  for (const KindCount& k : kinds_) {
    if (k.count <= kShownPerKind) continue;
    const Diagnostic& first = k.firstUnshown;
    // A count of 13 gives "3 more", a count of 11 "1 more" in the singular.
    const long more = k.count - kShownPerKind;
    const char* severity = first.severity == Diagnostic::Severity::Error ? "error" : "warning";
    const std::string what = std::to_string(more) + " more " + severity + (more == 1 ? "" : "s") +
                             " about " + std::string(k.kind);
    Write(FormatDiagnostic(Diagnostic{
        first.file,
        first.line,
        first.column,
        Diagnostic::Severity::Note,
        what + (more == 1 ? ", here, is" : ", the first of them here, are") +
            " not shown: only the first " + std::to_string(kShownPerKind) + " of each kind are",
        {}}));
  }
  kinds_.clear();
}

}  // namespace tollory::check
