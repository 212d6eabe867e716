#include "core/price_loader.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/data_file.h"
#include "core/data_file_error.h"
#include "core/field_reader.h"
#include "core/file_text.h"
#include "core/read_number.h"

namespace tollory {
namespace {

constexpr int kFieldsPerRecord = 1 + kShoeTypeCount;

// A hint for a record cut short whose brand holds the separator of another export: such a
// file reads as one field a line.
std::string SeparatorHint(std::string_view brand, std::string_view afterQuote) {
  auto hint = ForeignSeparator(brand);
  if (!hint) hint = ForeignSeparator(afterQuote);
  return hint ? "; its fields are separated by " + std::string(*hint) +
                    ", but a price file separates them by commas"
              : std::string();
}

// A price written with more digits than a double keeps can read as a half that it is not
// ("3.49999999999999999999" reads as 3.5): its text tells on which side of the half it lies,
// and the number moves off the half by the least step that way. Only a plain decimal text is
// looked at; "3.5" and "3.50" stay halves.
double BesideHalf(double number, std::string_view text) {
  if (number - std::floor(number) != 0.5) return number;
  const auto point = text.find('.');
  if (point == std::string_view::npos) return number;
  std::string_view fraction = text.substr(point + 1);
  while (!fraction.empty() && (fraction.back() == '0' || fraction.back() == ' '))
    fraction.remove_suffix(1);
  if (fraction == "5" || fraction.empty()) return number;
  for (const char c : fraction)
    if (c < '0' || c > '9') return number;  // an exponent or anything else: left as read
  const bool belowHalf = fraction[0] < '5';
  const double towardZero = number < 0 ? HUGE_VAL : -HUGE_VAL;
  return std::nextafter(number, belowHalf ? towardZero : -towardZero);
}

class RecordReader {
 public:
  RecordReader(ByteSource& in, const std::filesystem::path& file, PriceFileObserver* observer)
      : reader_(in, kMaxPriceFileBytes),
        file_(file),
        numberFormat_(DataFileNumberFormat()),
        observer_(observer) {}

  // Reads one record; false at a clean end of the file.
  bool Next(std::string& brand, PriceTable& prices) {
    if (!Read(true)) return false;
    brand = field_.text;
    const std::string afterBrand = field_.afterQuote;
    if (observer_) seen_.brand = Seen();
    for (int i = 1; i < kFieldsPerRecord; ++i) {
      const int lastLine = field_.line;
      if (!Read(false)) {
        throw Malformed("the record " + QuotedFromFile(brand) + " that starts here ends after " +
                            std::to_string(i) + " of its " + std::to_string(kFieldsPerRecord) +
                            " fields" + SeparatorHint(brand, afterBrand),
                        lastLine);
      }
      const auto type = static_cast<std::size_t>(i - 1);
      const auto number = ReadNumber(field_.text, numberFormat_);
      prices[type] = Price(number);
      if (observer_) seen_.prices[type] = PriceFieldRead{Seen(), number, prices[type]};
    }
    if (observer_) {
      seen_.fills = BrandFromText(brand);
      observer_->RecordRead(seen_);
    }
    return true;
  }

 private:
  bool Read(bool first) {
    const bool got = first ? reader_.FirstField(field_) : reader_.NextField(field_);
    if (reader_.ReadFailed()) {
      throw DataFileError(DataFileError::Kind::Unreadable, file_, {reader_.Line(), 0},
                          "the file could not be read to its end");
    }
    if (reader_.ReadTooLong()) {
      throw DataFileError(DataFileError::Kind::Unreadable, file_, {reader_.Line(), 0},
                          "the file grew past " + SizeText(kMaxPriceFileBytes) +
                              " while it was read, far more than a price file holds");
    }
    if (!got) return false;
    if (first) start_ = {field_.line, field_.column};
    if (!field_.closed) {
      throw Malformed("a quoted text that starts on line " + std::to_string(field_.line) +
                          " has no closing quote",
                      field_.line);
    }
    if (field_.tooLong) {
      throw Malformed(
          "a field is longer than " + std::to_string(FieldReader::kMaxFieldLength) + " characters",
          field_.line);
    }
    return true;
  }

  // A price that is not a number counts as 0; one outside the range is an error.
  WholeDollars Price(const std::optional<double>& number) const {
    if (!number) return 0;
    const auto dollars = TryToWholeDollars(BesideHalf(*number, field_.text));
    if (!dollars) {
      throw Malformed("the price " + QuotedFromFile(field_.text) + " is outside -32768 to 32767",
                      field_.line);
    }
    return *dollars;
  }

  // A fault of the record being read: named at its start, and at `stopLine` too.
  DataFileError Malformed(std::string problem, int stopLine) const {
    return DataFileError(DataFileError::Kind::Malformed, file_, start_, std::move(problem),
                         stopLine);
  }

  FieldRead Seen() const {
    return FieldRead{field_.text, field_.quoted, field_.line, field_.column, field_.afterQuote};
  }

  FieldReader reader_;
  const std::filesystem::path& file_;
  NumberFormat numberFormat_;
  PriceFileObserver* observer_;
  PriceRecordRead seen_;
  Field field_;
  FilePosition start_;
};

void LoadPricesFile(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder,
                    const char* name, AgeGroup group, PriceFileObserver* observer) {
  const std::filesystem::path file = dataFolder / name;
  DataFile in = OpenDataFile(file, kMaxPriceFileBytes);
  // Every message about a price file may quote its text; the password's must never be shown.
  if (IsAPasswordFile(file, dataFolder)) {
    throw DataFileError(DataFileError::Kind::Unreadable, file, {},
                        std::string("this is the password file ") + kPasswordFileName +
                            " under another name, so it is not read as prices");
  }
  LoadPrices(in, file, group, catalogue, observer);
}

}  // namespace

void LoadPrices(ByteSource& in, const std::filesystem::path& file, AgeGroup group,
                PriceCatalogue& catalogue, PriceFileObserver* observer) {
  std::array<PriceTable, kBrands.size()> staged{};
  for (Brand brand : kBrands)
    staged[static_cast<std::size_t>(brand)] = catalogue.Table(group, brand);

  RecordReader records(in, file, observer);
  std::string brandText;
  PriceTable prices{};
  while (records.Next(brandText, prices)) {
    // Records for other brands are read in full and skipped; the last record of a brand wins.
    if (const auto brand = BrandFromText(brandText))
      staged[static_cast<std::size_t>(*brand)] = prices;
  }

  for (Brand brand : kBrands)
    catalogue.SetTable(group, brand, staged[static_cast<std::size_t>(brand)]);
}

void LoadPricesAdult(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder,
                     PriceFileObserver* observer) {
  LoadPricesFile(catalogue, dataFolder, kAdultPricesFileName, AgeGroup::Adult, observer);
}

void LoadPricesChild(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder,
                     PriceFileObserver* observer) {
  LoadPricesFile(catalogue, dataFolder, kChildPricesFileName, AgeGroup::Children, observer);
}

}  // namespace tollory
