/*
 * Turns a Brand into its list text or its upper-case key by using the enum value as an array
 * index, and finds a Brand from text by trying those keys in turn.
 */
#include "core/price_catalogue.h"

#include <algorithm>

#include "core/ascii.h"

namespace tollory {
namespace {

// Both arrays must follow the order of the Brand enum, or a brand would get another one's text.
constexpr std::array<std::string_view, 5> kListEntries = {"Adidas", "Reebok", "Nike", "Etonic",
                                                          "Converse"};
constexpr std::array<std::string_view, 5> kKeys = {"ADIDAS", "REEBOK", "NIKE", "ETONIC",
                                                   "CONVERSE"};

}  // namespace

std::string_view BrandListEntry(Brand brand) {
  return kListEntries.at(static_cast<std::size_t>(brand));
}

std::string_view BrandKey(Brand brand) { return kKeys.at(static_cast<std::size_t>(brand)); }

std::optional<Brand> BrandFromText(std::string_view text) {
  for (Brand brand : kBrands) {
    const std::string_view key = BrandKey(brand);
    // The sizes are compared first because std::equal reads as many characters of the key as the
    // text has.
    if (text.size() == key.size() &&
        std::equal(text.begin(), text.end(), key.begin(),
                   [](char a, char b) { return AsciiUpper(a) == b; })) {
      return brand;
    }
  }
  return std::nullopt;
}

}  // namespace tollory
