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
  enum class Severity { Warning, Error };
  std::filesystem::path file;
  int line = 1;
  int column = 1;
  Severity severity = Severity::Warning;
  std::string text;
};

std::string FormatDiagnostic(const Diagnostic& diagnostic);

}  // namespace tollory::check
