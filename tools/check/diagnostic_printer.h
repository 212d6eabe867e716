#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/check/diagnostic.h"

namespace tollory::check {

// Writes each finding on its own line as soon as it is made. Of one kind in one file only the
// first kShownPerKind are written, as compilers cap their errors; once the file is done a note
// says how many more of that kind there were and where the first of them is. So neither its
// memory nor its output grows with the file.
class DiagnosticPrinter : public DiagnosticSink {
 public:
  static constexpr long kShownPerKind = 10;

  explicit DiagnosticPrinter(std::FILE* out) : out_(out) {}

  bool WillShow(std::string_view kind, Diagnostic::Severity severity,
                const std::filesystem::path& file, int line, int column) override;
  void Report(const Diagnostic& diagnostic) override;
  void FileDone() override;

  // Whether any line was written.
  bool wroteAny() const { return wroteAny_; }

 private:
  struct KindCount {
    std::string_view kind;
    long count = 0;
    Diagnostic firstUnshown;  // its place and severity
  };

  void Write(const std::string& line);

  std::FILE* out_;
  bool wroteAny_ = false;
  // The kinds of the file being reported, in the order they first came.
  std::vector<KindCount> kinds_;
};

}  // namespace tollory::check
