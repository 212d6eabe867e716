#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollory {

// The separators and currency symbol of the user's locale, as UTF-8 texts. An empty text
// means the locale has none of that kind.
struct NumberFormat {
  std::string decimalSeparator = ".";
  std::string thousandsSeparator = ",";
  std::string currencySymbol = "$";
};

// The form of numbers in the data files: "." as the decimal point, no grouping, no currency.
NumberFormat DataFileNumberFormat();

// ReadNumber's work, out of line: false when the text is not a number, otherwise `number`
// holds it.
bool ReadNumberInto(std::string_view text, const NumberFormat& format, double& number);

// Text to number the way the locale writes numbers: surrounding blanks, one sign, digits, the
// decimal separator, an exponent, and the currency symbol before or after the number. The
// thousands separator stands only between groups of exactly three digits of the whole part
// (the first group has one to three), so "1,000" is a thousand and "2,5" is not a number in a
// locale that groups with ","; where the locale groups with a no-break space, a plain space
// serves too. Empty when the text is not a number (the empty text included); a number whose
// magnitude is beyond a double gives an infinity. Inline, so that the answer stays in registers
// (see TryToWholeDollars).
inline std::optional<double> ReadNumber(std::string_view text, const NumberFormat& format) {
  double number = 0.0;
  if (!ReadNumberInto(text, format, number)) return std::nullopt;
  return number;
}

}  // namespace tollory
