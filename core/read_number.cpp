#include "core/read_number.h"

#include <array>
#include <charconv>
#include <cstdint>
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
    if (!Ahead(symbol, 0)) return false;
    pos_ += symbol.size();
    return true;
  }
  // Compared byte by byte: a symbol is a few bytes, too few for a call to memcmp to pay.
  bool Ahead(std::string_view symbol, std::size_t offset) const {
    const std::size_t at = pos_ + offset;
    if (symbol.empty() || at > text_.size() || text_.size() - at < symbol.size()) return false;
    for (std::size_t i = 0; i < symbol.size(); ++i) {
      if (text_[at + i] != symbol[i]) return false;
    }
    return true;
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
    if (symbols[0].empty()) return false;  // the locale groups no digits
    for (std::string_view symbol : symbols) {
      if (in.Ahead(symbol, 0) && IsDigit(in.At(symbol.size()))) return in.Take(symbol);
    }
    return false;
  }

  static constexpr std::string_view kNoBreakSpace = "\u00a0";
  static constexpr std::string_view kNarrowNoBreakSpace = "\u202f";
  std::array<std::string_view, 3> symbols{};
};

// A decimal of at most 2^53 as a whole number and at most 22 digits after the point, without an
// exponent: both the whole number and the power of ten are then doubles exactly, so their
// quotient, rounded once as every division is, is the nearest double to the decimal, which is
// what from_chars gives too. Prices are such decimals, and this is several times quicker.
struct ExactDecimal {
  static constexpr std::uint64_t kMaxWhole = std::uint64_t{1} << 53;
  static constexpr int kMaxFractionDigits = 22;

  void Add(char digit, bool afterPoint) {
    if (whole > (kMaxWhole - 9) / 10) fits = false;
    whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
    if (afterPoint && ++fractionDigits > kMaxFractionDigits) fits = false;
  }
  // The magnitude, when the decimal is such a one (`fits`).
  double Magnitude() const {
    static constexpr std::array<double, kMaxFractionDigits + 1> kPowersOfTen = [] {
      std::array<double, kMaxFractionDigits + 1> powers{};
      double power = 1.0;
      for (double& p : powers) {
        p = power;
        power *= 10.0;
      }
      return powers;
    }();
    // A whole number needs no division, which takes as long as the rest of the conversion.
    if (fractionDigits == 0) return static_cast<double>(whole);
    return static_cast<double>(whole) / kPowersOfTen[static_cast<std::size_t>(fractionDigits)];
  }

  std::uint64_t whole = 0;
  int fractionDigits = 0;
  bool fits = true;
};

}  // namespace

NumberFormat DataFileNumberFormat() { return NumberFormat{".", "", ""}; }

bool ReadNumberInto(std::string_view text, const NumberFormat& format, double& number) {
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

  // The number in the form from_chars reads: ASCII digits, "." and the exponent; never longer
  // than the text with a sign.
  char shortNormal[32];
  std::string longNormal;
  if (text.size() >= sizeof shortNormal) longNormal.resize(text.size() + 1);
  char* const normal = longNormal.empty() ? shortNormal : longNormal.data();
  std::size_t length = 0;
  const auto put = [&](char c) { normal[length++] = c; };
  if (negative) put('-');
  // The digits as one whole number, and how many of them follow the point, while they can be
  // converted exactly without from_chars (see below).
  ExactDecimal exact;
  bool anyDigit = false;
  // The whole part: groups of exactly three digits after the first, when it is grouped.
  const Grouping grouping(format);
  bool grouped = false;
  int groupDigits = 0;
  while (IsDigit(in.Peek())) {
    put(in.Peek());
    exact.Add(in.Peek(), false);
    in.Advance();
    anyDigit = true;
    ++groupDigits;
    if (grouping.Take(in)) {
      if (grouped ? groupDigits != 3 : groupDigits > 3) return false;
      grouped = true;
      groupDigits = 0;
    }
  }
  if (grouped && groupDigits != 3) return false;
  if (in.Take(format.decimalSeparator)) {
    put('.');
    while (IsDigit(in.Peek())) {
      put(in.Peek());
      exact.Add(in.Peek(), true);
      in.Advance();
      anyDigit = true;
    }
  }
  if (!anyDigit) return false;

  if (in.Peek() == 'e' || in.Peek() == 'E') {
    exact.fits = false;
    put('e');
    in.Advance();
    if (in.Peek() == '+' || in.Peek() == '-') {
      put(in.Peek());
      in.Advance();
    }
    if (!IsDigit(in.Peek())) return false;
    while (IsDigit(in.Peek())) {
      put(in.Peek());
      in.Advance();
    }
  }

  // Suffix: the currency symbol after the number, when it did not stand before it.
  in.SkipBlanks();
  if (!haveCurrency) in.Take(format.currencySymbol);
  in.SkipBlanks();
  if (!in.AtEnd()) return false;

  if (exact.fits) {
    const double magnitude = exact.Magnitude();
    number = negative ? -magnitude : magnitude;
    return true;
  }
  double value = 0.0;
  const char* first = normal;
  const char* last = normal + length;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    // Too small to represent is zero; too large is an infinity, which every caller then
    // finds out of its range.
    if (DecimalMagnitude({first, length}) < 0) {
      number = negative ? -0.0 : 0.0;
    } else {
      number = negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return true;
  }
  if (error != std::errc() || end != last) return false;
  number = value;
  return true;
}

}  // namespace tollory
