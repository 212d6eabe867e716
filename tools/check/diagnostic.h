#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_text.h"

namespace tollory::check {

// One finding about a data file, in the form editors and build tools read:
// "FILE:LINE:COLUMN: error: TEXT".
struct Diagnostic {
  enum class Severity { Note, Warning, Error };
  std::filesystem::path file;
  int line = 1;
  int column = 1;
  Severity severity = Severity::Warning;
  std::string text;
  // What the findings of this kind are about, in the plural ("negative prices"), for telling
  // how many of a kind were left unshown; empty for one that is always shown.
  std::string_view kind;
};

std::string FormatDiagnostic(const Diagnostic& diagnostic);

// Takes each finding as it is made, so that none has to be kept.
class DiagnosticSink {
 public:
  virtual ~DiagnosticSink() = default;
  // Whether a finding of `kind` at that place is to be reported; a sink that shows only some of
  // a kind counts the others here, so that their texts need not be made.
  virtual bool WillShow(std::string_view kind, Diagnostic::Severity severity,
                        const std::filesystem::path& file, int line, int column) = 0;
  virtual void Report(const Diagnostic& diagnostic) = 0;
  // After the last finding about a file.
  virtual void FileDone() {}
};

}  // namespace tollory::check
