#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/price_catalogue.h"

namespace tollory {

// Where a field of a data file stands, and what it holds as read.
struct FieldRead {
  std::string text;
  bool quoted = false;
  int line = 0;    // from 1
  int column = 0;  // from 1, in display columns (see Field)
  // What followed a closing quote and was dropped, at its start.
  std::string afterQuote;
};

struct PriceFieldRead {
  FieldRead field;
  std::optional<double> number;  // none when the text is not a number
  WholeDollars dollars = 0;      // what the catalogue takes
};

// One record of a price file, as the loader read it and before it stores it.
struct PriceRecordRead {
  FieldRead brand;
  std::optional<Brand> fills;  // none: the record is skipped
  std::array<PriceFieldRead, kShoeTypeCount> prices;
};

// Told of every record the loader reads, in file order, for tools that explain a price file
// to its owner; the loader itself decides everything.
class PriceFileObserver {
 public:
  virtual ~PriceFileObserver() = default;
  virtual void RecordRead(const PriceRecordRead& record) = 0;
};

}  // namespace tollory
