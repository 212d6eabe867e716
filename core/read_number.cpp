#include "core/read_number.h"

#include <array>
#include <charconv>
#include <limits>

namespace tollory {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text that knows the locale's multi-byte symbols.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Advance() { ++pos_; }
  bool Take(std::string_view symbol) {
    if (symbol.empty() || text_.compare(pos_, symbol.size(), symbol) != 0) return false;
    pos_ += symbol.size();
    return true;
  }
  bool Ahead(std::string_view symbol, std::size_t offset) const {
    return !symbol.empty() && pos_ + offset <= text_.size() &&
           text_.compare(pos_ + offset, symbol.size(), symbol) == 0;
  }
  char At(std::size_t offset) const {
    return pos_ + offset < text_.size() ? text_[pos_ + offset] : '\0';
  }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) Advance();
  }
  // A sign: '+' or '-'; returns false when there is none.
  bool TakeSign(bool& negative) {
    if (Peek() != '+' && Peek() != '-') return false;
    negative = Peek() == '-';
    Advance();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The power of ten of the leading significant digit of a normalised number ("-0.05e2" is 0),
// saturated; for telling an underflow from an overflow.
long DecimalMagnitude(std::string_view normal) {
  std::size_t pos = normal.starts_with('-') ? 1 : 0;
  long integerDigits = 0;
  long leadingFractionZeros = 0;
  bool significant = false;
  for (; pos < normal.size() && IsDigit(normal[pos]); ++pos) {
    significant = significant || normal[pos] != '0';
    if (significant) ++integerDigits;
  }
  if (pos < normal.size() && normal[pos] == '.') {
    for (++pos; pos < normal.size() && IsDigit(normal[pos]); ++pos) {
      if (!significant && normal[pos] == '0') ++leadingFractionZeros;
      significant = significant || normal[pos] != '0';
    }
  }
  long exponent = 0;
  if (pos < normal.size() && normal[pos] == 'e') {
    ++pos;
    const bool negativeExponent = pos < normal.size() && normal[pos] == '-';
    if (pos < normal.size() && (normal[pos] == '-' || normal[pos] == '+')) ++pos;
    for (; pos < normal.size(); ++pos) {
      if (exponent < 100000) exponent = exponent * 10 + (normal[pos] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  const long lead = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
  return lead + exponent;
}

// The characters that group digits in the locale's numbers. Keyboards have no no-break space,
// so where the locale groups with one, a plain space (and the other no-break space) serve too.
struct Grouping {
  explicit Grouping(const NumberFormat& format) {
    const std::string& separator = format.thousandsSeparator;
    if (separator.empty() || separator == format.decimalSeparator) return;
    if (separator == kNoBreakSpace || separator == kNarrowNoBreakSpace) {
      symbols = {kNoBreakSpace, kNarrowNoBreakSpace, " "};
    } else {
      symbols = {separator, "", ""};
    }
  }
  // Takes a separator at the cursor when a digit follows it.
  bool Take(Scanner& in) const {
    for (std::string_view symbol : symbols) {
      if (in.Ahead(symbol, 0) && IsDigit(in.At(symbol.size()))) return in.Take(symbol);
    }
    return false;
  }

  static constexpr std::string_view kNoBreakSpace = "\u00a0";
  static constexpr std::string_view kNarrowNoBreakSpace = "\u202f";
  std::array<std::string_view, 3> symbols{};
};

}  // namespace

NumberFormat DataFileNumberFormat() { return NumberFormat{".", "", ""}; }

std::optional<double> ReadNumber(std::string_view text, const NumberFormat& format) {
  Scanner in(text);
  bool negative = false;
  bool haveSign = false;
  bool haveCurrency = false;

  // Prefix: a sign and a currency symbol in either order, blanks between them allowed.
  in.SkipBlanks();
  haveSign = in.TakeSign(negative);
  in.SkipBlanks();
  if (in.Take(format.currencySymbol)) {
    haveCurrency = true;
    in.SkipBlanks();
    if (!haveSign) {
      haveSign = in.TakeSign(negative);
      in.SkipBlanks();
    }
  }

  // The number in the form from_chars reads: ASCII digits, "." and the exponent.
  std::string normal;
  if (negative) normal += '-';
  bool anyDigit = false;
  // The whole part: groups of exactly three digits after the first, when it is grouped.
  const Grouping grouping(format);
  bool grouped = false;
  int groupDigits = 0;
  while (IsDigit(in.Peek())) {
    normal += in.Peek();
    in.Advance();
    anyDigit = true;
    ++groupDigits;
    if (grouping.Take(in)) {
      if (grouped ? groupDigits != 3 : groupDigits > 3) return std::nullopt;
      grouped = true;
      groupDigits = 0;
    }
  }
  if (grouped && groupDigits != 3) return std::nullopt;
  if (in.Take(format.decimalSeparator)) {
    normal += '.';
    while (IsDigit(in.Peek())) {
      normal += in.Peek();
      in.Advance();
      anyDigit = true;
    }
  }
  if (!anyDigit) return std::nullopt;

  if (in.Peek() == 'e' || in.Peek() == 'E') {
    normal += 'e';
    in.Advance();
    if (in.Peek() == '+' || in.Peek() == '-') {
      normal += in.Peek();
      in.Advance();
    }
    if (!IsDigit(in.Peek())) return std::nullopt;
    while (IsDigit(in.Peek())) {
      normal += in.Peek();
      in.Advance();
    }
  }

  // Suffix: the currency symbol after the number, when it did not stand before it.
  in.SkipBlanks();
  if (!haveCurrency) in.Take(format.currencySymbol);
  in.SkipBlanks();
  if (!in.AtEnd()) return std::nullopt;

  double value = 0.0;
  const char* first = normal.data();
  const char* last = normal.data() + normal.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    // Too small to represent is zero; too large is an infinity, which every caller then
    // finds out of its range.
    if (DecimalMagnitude(normal) < 0) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace tollory
