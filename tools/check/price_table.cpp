/*
 * Builds the table in two passes over the same catalogue. The first finds the widest entry of each
 * column, headings included, and the second pads the cells to those widths, so both passes must
 * format a price the same way.
 */
#include "tools/check/price_table.h"

#include <algorithm>
#include <string_view>

#include "core/money_text.h"

namespace tollory::check {
namespace {

constexpr std::size_t kGap = 2;

// A text as wide as the column or wider comes back whole. The comparison also keeps the unsigned
// subtraction from wrapping round: "95" at width 4 gets two spaces, at width 1 none.
std::string PadLeft(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}
std::string PadRight(std::string_view text, std::size_t width) {
  return std::string(text) + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

std::string PriceTableText(const PriceCatalogue& catalogue, AgeGroup group) {
  std::size_t brandWidth = 0;
  for (Brand brand : kBrands) brandWidth = std::max(brandWidth, BrandListEntry(brand).size());
  std::array<std::size_t, kShoeTypeCount> widths{};
  // The index doubles as the ShoeType value, so kShoeTypeNames must stay in enumerator order,
  // starting at 0.
  for (std::size_t type = 0; type < widths.size(); ++type) {
    widths[type] = kShoeTypeNames[type].size();
    for (Brand brand : kBrands) {
      const int price = catalogue.Price(group, brand, static_cast<ShoeType>(type));
      widths[type] = std::max(widths[type], MoneyText(price).size());
    }
  }

  std::string text = "  " + PadRight("", brandWidth);
  for (std::size_t type = 0; type < widths.size(); ++type)
    text += std::string(kGap, ' ') + PadLeft(kShoeTypeNames[type], widths[type]);
  text += "\n";
  for (Brand brand : kBrands) {
    text += "  " + PadRight(BrandListEntry(brand), brandWidth);
    for (std::size_t type = 0; type < widths.size(); ++type) {
      const int price = catalogue.Price(group, brand, static_cast<ShoeType>(type));
      text += std::string(kGap, ' ') + PadLeft(MoneyText(price), widths[type]);
    }
    text += "\n";
  }
  return text;
}

}  // namespace tollory::check
