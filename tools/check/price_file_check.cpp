#include "tools/check/price_file_check.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ascii.h"
#include "core/field_reader.h"
#include "core/money_text.h"
#include "core/read_number.h"

namespace tollory::check {
namespace {

constexpr int kNearEnough = 2;

// Letters to insert, delete or replace to turn `a` into `b`, letter case aside.
int EditDistance(std::string_view a, std::string_view b) {
  std::vector<int> previous(b.size() + 1);
  std::vector<int> current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int replace = previous[j - 1] + (AsciiUpper(a[i - 1]) == AsciiUpper(b[j - 1]) ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::string_view GroupName(AgeGroup group) {
  return group == AgeGroup::Adult ? "adults" : "children";
}

// "the Running price" of a record, with its text when `shown`: the Running price "7O" of "Nike".
std::string PriceName(const PriceRecordRead& record, std::size_t type, bool shown) {
  std::string name = "the " + std::string(kShoeTypeNames[type]) + " price";
  if (shown) name += " " + QuotedFromFile(record.prices[type].field.text);
  return name + " of " + QuotedFromFile(record.brand.text);
}

// The separator of another export that a brand field holds, or that followed its quote.
std::optional<std::string_view> BrandSeparator(const FieldRead& brand) {
  const auto inText = ForeignSeparator(brand.text);
  return inText ? inText : ForeignSeparator(brand.afterQuote);
}

}  // namespace

std::optional<Brand> NearestBrand(std::string_view text) {
  // Far longer texts are never a near miss; this also keeps the work small.
  if (text.size() > 16) return std::nullopt;
  std::optional<Brand> nearest;
  int best = kNearEnough + 1;
  for (Brand brand : kBrands) {
    const int distance = EditDistance(text, BrandKey(brand));
    if (distance < best) {
      best = distance;
      nearest = brand;
    }
  }
  return nearest;
}

PriceFileCheck::PriceFileCheck(std::filesystem::path file, AgeGroup group, DiagnosticSink& sink)
    : file_(std::move(file)), group_(group), sink_(sink) {}

void PriceFileCheck::RecordRead(const PriceRecordRead& record) {
  const int previousEnd = lastLine_;
  lastLine_ = std::max(lastLine_, record.prices.back().field.line);
  const bool brandIsNumber =
      !record.fills && ReadNumber(record.brand.text, DataFileNumberFormat()).has_value();
  // Once the fields are out of step, every record after the first misplaced field is misread
  // the same way until the file ends or a brand stands first again: the first warning says it.
  const bool alreadyTold = outOfStep_ && brandIsNumber;
  outOfStep_ = brandIsNumber;
  if (!alreadyTold) CheckBrand(record, brandIsNumber);
  for (std::size_t type = 0; type < record.prices.size(); ++type) {
    if (BrandFromText(record.prices[type].field.text)) {
      if (!alreadyTold && !outOfStep_) WarnBrandInPrice(record, type, previousEnd);
      outOfStep_ = true;
    } else if (!alreadyTold) {
      CheckPrice(record, type);
    }
  }
}

void PriceFileCheck::CheckBrand(const PriceRecordRead& record, bool brandIsNumber) {
  if (!record.fills) {
    const auto separator = brandIsNumber ? std::nullopt : BrandSeparator(record.brand);
    const std::string_view kind = brandIsNumber ? "records whose brand is a number"
                                  : separator   ? "records separated by other marks than commas"
                                                : "records of no known brand";
    Warn(record.brand, kind, [&] {
      std::string text = "the brand " + QuotedFromFile(record.brand.text);
      if (brandIsNumber) {
        // A price where a brand should be: the fields before it are out of step.
        text +=
            " is a number: a record before this one has a field too few or too many, so this "
            "record is skipped";
      } else if (separator) {
        text += " holds " + std::string(*separator) +
                ": the file's fields are separated by them, but a price file separates its "
                "fields by commas, so this record is skipped";
      } else {
        text += " is none of Adidas, Reebok, Nike, Etonic and Converse, so this record is skipped";
        if (const auto nearest = NearestBrand(record.brand.text))
          text += "; did you mean " + std::string(BrandKey(*nearest)) + "?";
      }
      return text;
    });
    return;
  }
  int& earlier = filledOnLine_[static_cast<std::size_t>(*record.fills)];
  if (earlier > 0) {
    Warn(record.brand, "records that replace an earlier one of their brand", [&] {
      return "this record for " + std::string(BrandKey(*record.fills)) +
             " replaces the one on line " + std::to_string(earlier) +
             ": only the last record of a brand counts";
    });
  }
  earlier = record.brand.line;
}

void PriceFileCheck::WarnBrandInPrice(const PriceRecordRead& record, std::size_t type,
                                      int previousEnd) {
  const FieldRead& field = record.prices[type].field;
  Warn(field, "brands where a price should be", [&] {
    std::string why;
    if (previousEnd > 0 && record.brand.line == previousEnd) {
      // This record began on the line where the one before it ended: that one ran on.
      int extra = 1;
      for (std::size_t i = 0; i < type && record.prices[i].field.line == previousEnd; ++i) ++extra;
      why = "the record that ends on line " + std::to_string(previousEnd) +
            " has too many fields (" + std::to_string(kShoeTypeCount + 1 + extra) + " of " +
            std::to_string(kShoeTypeCount + 1) + ")";
    } else {
      why = "the record has too few fields (" + std::to_string(type + 1) + " of " +
            std::to_string(kShoeTypeCount + 1) + ")";
    }
    return "the brand " + QuotedFromFile(field.text) + " stands where " +
           PriceName(record, type, false) + " should: " + why +
           ", so the fields after it are out of place";
  });
}

void PriceFileCheck::CheckPrice(const PriceRecordRead& record, std::size_t type) {
  const PriceFieldRead& price = record.prices[type];
  const FieldRead& field = price.field;
  // The prices of a skipped record charge nothing.
  if (!record.fills) return;
  if (!price.number) {
    Warn(field, "prices that are not numbers", [&] {
      return field.text.empty()
                 ? PriceName(record, type, false) + " is empty, so it counts as " + MoneyText(0)
                 : PriceName(record, type, true) + " is not a number, so it counts as " +
                       MoneyText(0);
    });
    return;
  }
  const double number = *price.number;
  if (number != std::floor(number)) {
    Warn(field, "prices with a fraction", [&] {
      return PriceName(record, type, true) + " has a fraction and counts as " +
             MoneyText(price.dollars);
    });
  }
  if (price.dollars < 0) {
    Warn(field, "negative prices", [&] {
      return PriceName(record, type, true) + " is negative: " + MoneyText(price.dollars);
    });
  }
}

void PriceFileCheck::FileRead() {
  const FieldRead end{{}, false, lastLine_ + 1, 1, {}};
  for (Brand brand : kBrands) {
    if (filledOnLine_[static_cast<std::size_t>(brand)] > 0) continue;
    const std::string key(BrandKey(brand));
    Warn(end, {}, [&] {
      return "no record for " + key + ", so every " + key + " price for " +
             std::string(GroupName(group_)) + " is " + MoneyText(0);
    });
  }
}

}  // namespace tollory::check
