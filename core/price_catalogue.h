#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/whole_dollars.h"

namespace tollory {

enum class AgeGroup { Adult, Children };

// Always in this order: it is the order of the brand list and of key matching.
enum class Brand { Adidas, Reebok, Nike, Etonic, Converse };
inline constexpr std::array<Brand, 5> kBrands = {Brand::Adidas, Brand::Reebok, Brand::Nike,
                                                 Brand::Etonic, Brand::Converse};

// The row index of the order sheet and of a price table.
using ShoeType = int;
inline constexpr int kShoeTypeCount = 5;
inline constexpr std::array<std::string_view, kShoeTypeCount> kShoeTypeNames = {
    "Crosstrainers", "Basketball", "Fitness", "Running", "Walking"};

// The brand as the brand list shows it ("Nike") and as files and pricing match it ("NIKE").
std::string_view BrandListEntry(Brand brand);
std::string_view BrandKey(Brand brand);

// The brand whose key ("NIKE") equals the text in upper case; nothing for any other text.
std::optional<Brand> BrandFromText(std::string_view text);

using PriceTable = std::array<WholeDollars, kShoeTypeCount>;

// Unit prices for every age group and brand; zero until loaded.
class PriceCatalogue {
 public:
  WholeDollars Price(AgeGroup group, Brand brand, ShoeType type) const {
    return Table(group, brand).at(static_cast<std::size_t>(type));
  }
  const PriceTable& Table(AgeGroup group, Brand brand) const {
    return tables_[static_cast<std::size_t>(group)][static_cast<std::size_t>(brand)];
  }
  void SetTable(AgeGroup group, Brand brand, const PriceTable& prices) {
    tables_[static_cast<std::size_t>(group)][static_cast<std::size_t>(brand)] = prices;
  }

  friend bool operator==(const PriceCatalogue&, const PriceCatalogue&) = default;

 private:
  std::array<std::array<PriceTable, kBrands.size()>, 2> tables_{};
};

}  // namespace tollory
