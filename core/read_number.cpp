#include "core/read_number.h"

#include <charconv>
#include <cmath>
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
    if (symbol.empty() || !text_.substr(pos_).starts_with(symbol)) return false;
    pos_ += symbol.size();
    return true;
  }
  bool Ahead(std::string_view symbol, std::size_t offset) const {
    return !symbol.empty() && pos_ + offset <= text_.size() &&
           text_.substr(pos_ + offset).starts_with(symbol);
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

// Whether a symbol of the format could match inside a text of digits, '.' and '-': only then
// can it change how such a text reads.
bool CouldMatchPlainText(std::string_view symbol) {
  return !symbol.empty() && (IsDigit(symbol[0]) || symbol[0] == '.' || symbol[0] == '-');
}

// The common case, a bare decimal such as "75", "-7" or "12.5" with at most 15 digits, read
// without the general scanner. The mantissa and the power of ten are both exact in a double,
// so their quotient is the correctly rounded value, the same one from_chars gives. False when
// the text is not of that form; the general path then decides. (A flag and an out-parameter
// rather than an optional: returning an optional from here stalled on its store.)
bool ReadPlainDecimal(std::string_view text, const NumberFormat& format, double& result) {
  constexpr long kMaxDigits = 15;
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  if (end - p > kMaxDigits + 1) return false;  // the digits and a '.'

  std::int64_t mantissa = 0;
  const char* const integerStart = p;
  while (p != end && IsDigit(*p)) mantissa = mantissa * 10 + (*p++ - '0');
  long digits = p - integerStart;
  if (digits == 0) return false;
  long fractionDigits = 0;
  if (p != end) {
    // The decimal separator can only matter where the text has a '.', which needs it to be ".".
    if (*p != '.' || format.decimalSeparator != ".") return false;
    const char* const fractionStart = ++p;
    while (p != end && IsDigit(*p)) mantissa = mantissa * 10 + (*p++ - '0');
    fractionDigits = p - fractionStart;
    if (p != end || fractionDigits == 0) return false;
    digits += fractionDigits;
  }
  if (digits > kMaxDigits) return false;
  if (CouldMatchPlainText(format.thousandsSeparator) ||
      CouldMatchPlainText(format.currencySymbol)) {
    return false;
  }
  double value = static_cast<double>(mantissa);
  if (fractionDigits > 0) value /= kPowersOfTen[fractionDigits];
  result = negative ? -value : value;
  return true;
}

// Everything that ReadPlainDecimal leaves; kept out of line so that the common case stays a
// small function.
[[gnu::noinline]] std::optional<double> ReadAnyNumber(std::string_view text,
                                                      const NumberFormat& format) {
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

  // Mantissa, normalised to ASCII digits and '.' for from_chars.
  std::string normal;
  normal.reserve(text.size() + 1);
  if (negative) normal.push_back('-');
  bool anyDigit = false;
  while (IsDigit(in.Peek())) {
    normal.push_back(in.Peek());
    in.Advance();
    anyDigit = true;
    // A thousands separator counts only between two digits.
    if (format.thousandsSeparator != format.decimalSeparator &&
        in.Ahead(format.thousandsSeparator, 0) &&
        IsDigit(in.At(format.thousandsSeparator.size()))) {
      in.Take(format.thousandsSeparator);
    }
  }
  if (in.Take(format.decimalSeparator)) {
    normal.push_back('.');
    while (IsDigit(in.Peek())) {
      normal.push_back(in.Peek());
      in.Advance();
      anyDigit = true;
    }
  }
  if (!anyDigit) return std::nullopt;

  if (in.Peek() == 'e' || in.Peek() == 'E') {
    normal.push_back('e');
    in.Advance();
    if (in.Peek() == '+' || in.Peek() == '-') {
      normal.push_back(in.Peek());
      in.Advance();
    }
    if (!IsDigit(in.Peek())) return std::nullopt;
    while (IsDigit(in.Peek())) {
      normal.push_back(in.Peek());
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
    // Too small to represent is zero; too large is not a number we can use.
    // Too small to represent is zero; too large is an infinity, which every caller then
    // finds out of its range.
    if (DecimalMagnitude(normal) < 0) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace

NumberFormat DataFileNumberFormat() { return NumberFormat{".", "", ""}; }

std::optional<double> ReadNumber(std::string_view text, const NumberFormat& format) {
  if (double plain = 0.0; ReadPlainDecimal(text, format, plain)) return plain;
  return ReadAnyNumber(text, format);
}

}  // namespace tollory
