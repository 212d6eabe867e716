#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/price_file_observer.h"
#include "tools/check/diagnostic.h"

namespace tollory::check {

// The brand key nearest to a text that matches none, when it is one or two letters away.
std::optional<Brand> NearestBrand(std::string_view text);

// Watches the loader read one price file and notes every record that looks like a mistake,
// though the loader accepts it.
class PriceFileCheck : public PriceFileObserver {
 public:
  PriceFileCheck(std::filesystem::path file, AgeGroup group, DiagnosticSink& sink);

  void RecordRead(const PriceRecordRead& record) override;
  // After a load that read the whole file: the brands that no record filled.
  void FileRead();

 private:
  // A warning at a field; `text` makes its text, only when it is shown.
  template <typename Text>
  void Warn(const FieldRead& at, std::string_view kind, Text text) {
    if (sink_.WillShow(kind, Diagnostic::Severity::Warning, file_, at.line, at.column))
      sink_.Report(
          Diagnostic{file_, at.line, at.column, Diagnostic::Severity::Warning, text(), kind});
  }
  void CheckBrand(const PriceRecordRead& record, bool brandIsNumber);
  void WarnBrandInPrice(const PriceRecordRead& record, std::size_t type, int previousEnd);
  void CheckPrice(const PriceRecordRead& record, std::size_t type);

  std::filesystem::path file_;
  AgeGroup group_;
  // The line of the record that last filled each brand; 0 for none yet.
  std::array<int, kBrands.size()> filledOnLine_{};
  int lastLine_ = 0;
  // Whether the record just read left the fields out of step with the records.
  bool outOfStep_ = false;
  DiagnosticSink& sink_;
};

}  // namespace tollory::check
