/*
 * Writes whole dollars as text and parses that text back, independently of the user's locale.
 */
#include "core/money_text.h"

#include <charconv>

namespace tollory {

std::string MoneyText(int dollars) { return "$" + std::to_string(dollars) + ".00"; }

std::optional<int> ParseMoneyText(std::string_view text) {
  constexpr std::string_view kPrefix = "$";
  constexpr std::string_view kSuffix = ".00";
  // At least one character must stand between "$" and ".00", which also makes number.front() valid
  // below. "$150.00" has 7 characters, so 7 - 1 - 3 = 3 are kept: "150".
  if (text.size() <= kPrefix.size() + kSuffix.size() || !text.starts_with(kPrefix) ||
      !text.ends_with(kSuffix)) {
    return std::nullopt;
  }
  const std::string_view number = text.substr(1, text.size() - 1 - kSuffix.size());
  if (number.front() == '+') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace tollory
