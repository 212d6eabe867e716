#include "core/price_loader.h"

#include <array>
#include <string>

#include "core/data_file.h"
#include "core/data_file_error.h"
#include "core/field_reader.h"
#include "core/read_number.h"

namespace tollory {
namespace {

constexpr int kFieldsPerRecord = 1 + kShoeTypeCount;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class RecordReader {
 public:
  RecordReader(std::istream& in, const std::filesystem::path& file)
      : reader_(in), file_(file), number_format_(DataFileNumberFormat()) {}

  // Reads one record; false at a clean end of the file.
  bool Next(std::string& brand, PriceTable& prices, int& line) {
    if (!NextField()) return false;
    line = field_.line;
    brand = field_.text;
    for (int i = 0; i < kShoeTypeCount; ++i) {
      if (!NextField()) {
        throw Malformed(line, "the record " + Quoted(brand) + " that starts here ends after " +
                                  std::to_string(i + 1) + " of its " +
                                  std::to_string(kFieldsPerRecord) + " fields");
      }
      prices[static_cast<std::size_t>(i)] = Price();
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
      throw Malformed(field_.line, "a field is longer than " +
                                       std::to_string(FieldReader::kMaxFieldLength) +
                                       " characters");
    }
    return true;
  }

  // A price that is not a number counts as 0; one outside the range is an error.
  WholeDollars Price() const {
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
  Field field_;
};

void LoadPricesFile(PriceCatalogue& catalogue, const std::filesystem::path& file,
                    AgeGroup group) {
  std::ifstream in = OpenDataFile(file);
  LoadPrices(in, file, group, catalogue);
}

}  // namespace

void LoadPrices(std::istream& in, const std::filesystem::path& file, AgeGroup group,
                PriceCatalogue& catalogue) {
  std::array<PriceTable, kBrands.size()> staged{};
  for (Brand brand : kBrands) staged[static_cast<std::size_t>(brand)] = catalogue.Table(group, brand);

  RecordReader records(in, file);
  std::string brandText;
  PriceTable prices{};
  int line = 0;
  while (records.Next(brandText, prices, line)) {
    // Records for other brands are read in full and skipped; the last record of a brand wins.
    if (const auto brand = BrandFromText(brandText)) staged[static_cast<std::size_t>(*brand)] = prices;
  }

  for (Brand brand : kBrands) catalogue.SetTable(group, brand, staged[static_cast<std::size_t>(brand)]);
}

void LoadPricesAdult(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder) {
  LoadPricesFile(catalogue, dataFolder / kAdultPricesFileName, AgeGroup::Adult);
}

void LoadPricesChild(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder) {
  LoadPricesFile(catalogue, dataFolder / kChildPricesFileName, AgeGroup::Children);
}

}  // namespace tollory
