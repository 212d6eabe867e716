#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/money_text.h"
#include "core/read_number.h"
#include "core/whole_dollars.h"

namespace tollory {
namespace {

TEST(WholeDollarsTest, RoundsHalvesToEven) {
  EXPECT_EQ(TryToWholeDollars(12.5), 12);
  EXPECT_EQ(TryToWholeDollars(13.5), 14);
  EXPECT_EQ(TryToWholeDollars(-2.5), -2);
  EXPECT_EQ(TryToWholeDollars(-3.5), -4);
  EXPECT_EQ(TryToWholeDollars(2.4999), 2);
  EXPECT_EQ(TryToWholeDollars(2.5001), 3);
}

TEST(WholeDollarsTest, RangeEndsAndOverflow) {
  EXPECT_EQ(TryToWholeDollars(32767.0), 32767);
  EXPECT_EQ(TryToWholeDollars(-32768.0), -32768);
  EXPECT_EQ(TryToWholeDollars(32767.5), std::nullopt);  // rounds to 32768
  EXPECT_EQ(TryToWholeDollars(-32768.5), -32768);       // rounds to the even -32768
  EXPECT_EQ(TryToWholeDollars(32768.0), std::nullopt);
  EXPECT_EQ(TryToWholeDollars(-32769.0), std::nullopt);
  EXPECT_EQ(TryToWholeDollars(std::nan("")), std::nullopt);
  EXPECT_EQ(TryToWholeDollars(INFINITY), std::nullopt);
  EXPECT_EQ(TryToWholeDollars(1e9), std::nullopt);
}

TEST(MoneyTextTest, WritesAndReadsBack) {
  EXPECT_EQ(MoneyText(0), "$0.00");
  EXPECT_EQ(MoneyText(150), "$150.00");
  EXPECT_EQ(MoneyText(2500), "$2500.00");
  EXPECT_EQ(MoneyText(-32768), "$-32768.00");
  for (int value : {0, 1, 150, 2500, 32767, -1, -32768}) {
    EXPECT_EQ(ParseMoneyText(MoneyText(value)), value) << value;
  }
  for (const char* text :
       {"", "$", "$.00", "150.00", "$150", "$1,500.00", "$150.50", "$+5.00", "$ 5.00", "$5.00 "}) {
    EXPECT_EQ(ParseMoneyText(text), std::nullopt) << text;
  }
}

struct NumberCase {
  const char* name;
  const char* text;
  std::optional<double> expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class ReadNumberDollarLocale : public ::testing::TestWithParam<NumberCase> {};

// A "$" locale with "," for thousands and "." for decimals.
TEST_P(ReadNumberDollarLocale, Reads) {
  const NumberFormat format{".", ",", "$"};
  EXPECT_EQ(ReadNumber(GetParam().text, format), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumberDollarLocale,
    ::testing::Values(
        NumberCase{"plain", "2", 2.0}, NumberCase{"blanks", "  7\t", 7.0},
        NumberCase{"fraction", "2.9", 2.9}, NumberCase{"leading_point", ".5", 0.5},
        NumberCase{"trailing_point", "5.", 5.0}, NumberCase{"negative", "-1", -1.0},
        NumberCase{"plus", "+3", 3.0}, NumberCase{"thousands", "1,500", 1500.0},
        NumberCase{"short_group", "1,5", std::nullopt}, NumberCase{"exponent", "1.5e2", 150.0},
        NumberCase{"exponent_sign", "25E-1", 2.5}, NumberCase{"money_text", "$150.00", 150.0},
        NumberCase{"currency_after", "150$", 150.0},
        NumberCase{"sign_before_currency", "-$5", -5.0},
        NumberCase{"sign_after_currency", "$-5", -5.0},
        NumberCase{"underflow_is_zero", "1e-400", 0.0}, NumberCase{"empty", "", std::nullopt},
        NumberCase{"blank_only", "   ", std::nullopt}, NumberCase{"letters", "abc", std::nullopt},
        NumberCase{"digits_then_letters", "2x", std::nullopt},
        NumberCase{"two_signs", "--1", std::nullopt}, NumberCase{"lone_point", ".", std::nullopt},
        NumberCase{"lone_currency", "$", std::nullopt},
        NumberCase{"separator_at_end", "1,", std::nullopt},
        NumberCase{"separator_first", ",1", std::nullopt},
        NumberCase{"two_points", "1.2.3", std::nullopt},
        NumberCase{"bare_exponent", "1e", std::nullopt}, NumberCase{"overflow", "1e400", INFINITY},
        NumberCase{"negative_overflow", "-1e999", -INFINITY},
        NumberCase{"euro_symbol", "5€", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class ReadNumberEuroLocale : public ::testing::TestWithParam<NumberCase> {};

// A "€" locale with "." for thousands and "," for decimals.
TEST_P(ReadNumberEuroLocale, Reads) {
  const NumberFormat format{",", ".", "€"};
  EXPECT_EQ(ReadNumber(GetParam().text, format), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberEuroLocale,
                         ::testing::Values(NumberCase{"decimal_comma", "2,9", 2.9},
                                           NumberCase{"thousands_point", "1.500", 1500.0},
                                           NumberCase{"both", "1.500,25", 1500.25},
                                           NumberCase{"euro_after", "150,00 €", 150.0},
                                           NumberCase{"euro_before", "€ 150", 150.0},
                                           NumberCase{"dollar_is_not_money_here", "$150.00",
                                                      std::nullopt},
                                           NumberCase{"point_is_not_decimal", "2.9", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The thousands separator of each locale stands only between groups of three digits of the
// whole part, so a decimal typed with the other locale's separator is not a number.
TEST(ReadNumberTest, GroupingAcrossLocales) {
  struct Locale {
    const char* name;
    NumberFormat format;
    std::string currencyBefore;
    std::string currencyAfter;
  };
  const Locale locales[] = {
      {"en_US", {".", ",", "$"}, "$", ""},
      {"de_DE", {",", ".", "\u20ac"}, "", " \u20ac"},
      {"fr_FR", {",", "\u202f", "\u20ac"}, "", " \u20ac"},
      {"de_CH", {".", "\u2019", "CHF"}, "CHF ", ""},
  };
  const std::optional<double> no;
  struct Case {
    std::string text;
    std::optional<double> en, de, fr, ch;
  };
  const Case cases[] = {
      {"2.5", 2.5, no, no, 2.5},
      {"2,5", no, 2.5, 2.5, no},
      {"0,9", no, 0.9, 0.9, no},
      {"1,000", 1000, 1.0, 1.0, no},
      {"1.000", 1.0, 1000, no, 1.0},
      {"1,0000", no, 1.0, 1.0, no},
      {"12,345,678", 12345678, no, no, no},
      {"12.345.678", no, 12345678, no, no},
      {"1 000", no, no, 1000, no},
      {"1\u202f000", no, no, 1000, no},
      {"1\u00a0000,5", no, no, 1000.5, no},
      {"1\u2019000", no, no, no, 1000},
      {"12\u2019345\u2019678.5", no, no, no, 12345678.5},
      {"1234,567", no, 1234.567, 1234.567, no},
      {"1,234.5", 1234.5, no, no, no},
      {"1,23,456", no, no, no, no},
      {"1,000,00", no, no, no, no},
      {"-1,000", -1000, -1.0, -1.0, no},
  };
  for (const Case& c : cases) {
    const std::optional<double> expected[] = {c.en, c.de, c.fr, c.ch};
    for (std::size_t i = 0; i < std::size(locales); ++i) {
      const Locale& locale = locales[i];
      EXPECT_EQ(ReadNumber(c.text, locale.format), expected[i]) << locale.name << " " << c.text;
      const std::string money = locale.currencyBefore + c.text + locale.currencyAfter;
      EXPECT_EQ(ReadNumber(money, locale.format), expected[i]) << locale.name << " " << money;
    }
  }
}

TEST(ReadNumberTest, DataFileFormatTakesOnlyPlainNumbers) {
  const NumberFormat format = DataFileNumberFormat();
  EXPECT_EQ(ReadNumber("12.5", format), 12.5);
  EXPECT_EQ(ReadNumber("1,500", format), std::nullopt);
  EXPECT_EQ(ReadNumber("$15", format), std::nullopt);
}

// Every decimal reads as the nearest double, to the bit and with the sign of a zero, whether it
// is short enough to be worked out as a whole number over a power of ten or not.
TEST(ReadNumberTest, DecimalsReadAsTheNearestDouble) {
  const std::string_view texts[] = {
      "0.1",
      "0.3",
      "-0",
      "-0.0",
      "0.000",
      "12.5",
      "3.50",
      "399",
      "-7.25",
      "9007199254740992",  // 2^53, the largest whole number taken as it stands
      "9007199254740993",  // beyond it: rounds to even
      "900719925474099.3",
      "123456789012345.6",
      "0.1234567890123456789012",  // 22 places
      "0.12345678901234567890123",
      "0.00000000000000000000001",  // 23 places
      "900719925474099.5",
      "9007199254740993.5",
      "1234567890123456789.03",
      "1.0000000000000000000001",
      "3.49999999999999999999",
      "0000000000000000000000001.5",
      "-100000000000000000000000000000000000000000.000000000000000000000000000000001"};  // long
  for (const std::string_view text : texts) {
    double expected = 0.0;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), expected).ec, std::errc())
        << text;
    const auto read = ReadNumber(text, DataFileNumberFormat());
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected))
        << text << " read as " << *read;
  }
}

}  // namespace
}  // namespace tollory
