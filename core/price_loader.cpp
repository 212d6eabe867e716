#include "core/price_loader.h"

#include <array>
#include <string>
#include <string_view>

#include "core/data_file.h"
#include "core/data_file_error.h"
#include "core/field_reader.h"
#include "core/read_number.h"

namespace tollory {
namespace {

constexpr int kFieldsPerRecord = 1 + kShoeTypeCount;

// Nearly every price is a short bare decimal ("75", "-7", "12.5"): read here exactly, without
// a double. With at most 5 integer and 9 fraction digits, a fraction is never so close to a
// half or a whole number that the double nearest to it would fall on the other side, so
// rounding the exact decimal half to even gives what TryToWholeDollars(ReadNumber(text))
// gives. False for any other text, and for results out of range (the general path then
// reports them).
bool ReadPlainPrice(std::string_view text, int& result) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  const char* const integerStart = p;
  int whole = 0;
  for (; p != end; ++p) {
    const auto digit = static_cast<unsigned>(*p - '0');
    if (digit > 9) break;
    if (p - integerStart == 5) return false;
    whole = whole * 10 + static_cast<int>(digit);
  }
  if (p == integerStart) return false;
  if (p != end) {
    if (*p != '.') return false;
    const char* const fractionStart = ++p;
    // The fraction against one half, digit by digit: above, exactly, or below.
    int versusHalf = 0;
    for (; p != end && p - fractionStart < 9; ++p) {
      const auto digit = static_cast<unsigned>(*p - '0');
      if (digit > 9) return false;
      if (versusHalf == 0) {
        const unsigned half = p == fractionStart ? 5 : 0;
        versusHalf = digit > half ? 1 : digit < half ? -1 : 0;
      }
    }
    if (p != end || p == fractionStart) return false;
    if (versusHalf > 0 || (versusHalf == 0 && whole % 2 != 0)) ++whole;
  }
  if (negative) whole = -whole;
  if (whole < kWholeDollarsMin || whole > kWholeDollarsMax) return false;
  result = whole;
  return true;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

class RecordReader {
 public:
  RecordReader(std::istream& in, const std::filesystem::path& file)
      : reader_(in), file_(file), number_format_(DataFileNumberFormat()) {}

  // Reads one record; false at a clean end of the file.
  bool Next(std::string& brand, PriceTable& prices, int& line) {
    // One call of NextField, so that it is inlined.
    for (int i = 0; i < kFieldsPerRecord; ++i) {
      if (!NextField()) {
        if (i == 0) return false;
        throw Malformed(line, "the record " + Quoted(brand) + " that starts here ends after " +
                                  std::to_string(i) + " of its " +
                                  std::to_string(kFieldsPerRecord) + " fields");
      }
      if (i == 0) {
        line = field_.line;
        brand.assign(field_.text);
      } else {
        prices[static_cast<std::size_t>(i - 1)] = Price();
      }
    }
    return true;
  }

 private:
  bool NextField() {
    const bool got = reader_.Next(field_);
    if (reader_.ReadFailed()) {
      throw DataFileError(DataFileError::Kind::Unreadable, file_, reader_.Line(),
                          "the file could not be read to its end");
    }
    if (!got) return false;
    if (!field_.closed) throw Malformed(field_.line, "a quoted text has no closing quote");
    if (field_.tooLong) {
      throw Malformed(
          field_.line,
          "a field is longer than " + std::to_string(FieldReader::kMaxFieldLength) + " characters");
    }
    return true;
  }

  // A price that is not a number counts as 0; one outside the range is an error.
  WholeDollars Price() const {
    if (int whole = 0; ReadPlainPrice(field_.text, whole)) {
      return static_cast<WholeDollars>(whole);
    }
    const auto number = ReadNumber(field_.text, number_format_);
    if (!number) return 0;
    const auto dollars = TryToWholeDollars(*number);
    if (!dollars) {
      throw Malformed(field_.line,
                      "the price " + Quoted(field_.text) + " is outside -32768 to 32767");
    }
    return *dollars;
  }

  DataFileError Malformed(int line, std::string problem) const {
    return DataFileError(DataFileError::Kind::Malformed, file_, line, std::move(problem));
  }

  FieldReader reader_;
  const std::filesystem::path& file_;
  NumberFormat number_format_;
  // Lent by the reader: valid until its next field.
  FieldView field_;
};

void LoadPricesFile(PriceCatalogue& catalogue, const std::filesystem::path& file, AgeGroup group) {
  std::ifstream in = OpenDataFile(file);
  LoadPrices(in, file, group, catalogue);
}

}  // namespace

void LoadPrices(std::istream& in, const std::filesystem::path& file, AgeGroup group,
                PriceCatalogue& catalogue) {
  std::array<PriceTable, kBrands.size()> staged{};
  for (Brand brand : kBrands)
    staged[static_cast<std::size_t>(brand)] = catalogue.Table(group, brand);

  RecordReader records(in, file);
  std::string brandText;
  PriceTable prices{};
  int line = 0;
  while (records.Next(brandText, prices, line)) {
    // Records for other brands are read in full and skipped; the last record of a brand wins.
    if (const auto brand = BrandFromText(brandText))
      staged[static_cast<std::size_t>(*brand)] = prices;
  }

  for (Brand brand : kBrands)
    catalogue.SetTable(group, brand, staged[static_cast<std::size_t>(brand)]);
}

void LoadPricesAdult(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder) {
  LoadPricesFile(catalogue, dataFolder / kAdultPricesFileName, AgeGroup::Adult);
}

void LoadPricesChild(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder) {
  LoadPricesFile(catalogue, dataFolder / kChildPricesFileName, AgeGroup::Children);
}

}  // namespace tollory
