#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/data_file_error.h"
#include "core/price_loader.h"
#include "core/read_number.h"

namespace tollory {
namespace {

// The loader reads short prices on a quick path of its own. Whatever the text, it must agree
// with reading the number as the data files write numbers and rounding it to whole dollars:
// halves to the even neighbour, nearly-halves, the range ends and long texts included.
TEST(PriceRoundingTest, LoaderAgreesWithGeneralConversion) {
  const std::string wholes[] = {"0",     "1",     "2",     "7",     "00075",  "000075",
                                "32766", "32767", "32768", "99999", "100000", ""};
  const std::string fractions[] = {
      "",           ".0",          ".5",         ".49",        ".50", ".51", ".4999999999",
      ".500000001", ".5000000001", ".999999999", ".000000001", "."};
  std::vector<std::string> texts = {"-", "+5", " 5", "5 ", "1e2", ".5", "-.5", "x"};
  for (const char* sign : {"", "-"}) {
    for (const std::string& whole : wholes) {
      for (const std::string& fraction : fractions) texts.push_back(sign + whole + fraction);
    }
  }

  for (const std::string& text : texts) {
    bool expectFault = false;
    WholeDollars expected = 0;
    if (const auto number = ReadNumber(text, DataFileNumberFormat())) {
      const auto dollars = TryToWholeDollars(*number);
      expectFault = !dollars;
      if (dollars) expected = *dollars;
    }

    std::istringstream in("Nike," + text + ",2,3,4,5\r\n");
    PriceCatalogue catalogue;
    bool fault = false;
    try {
      LoadPrices(in, "Adultprices.txt", AgeGroup::Adult, catalogue);
    } catch (const DataFileError&) {
      fault = true;
    }
    EXPECT_EQ(fault, expectFault) << "price \"" << text << "\"";
    if (!fault && !expectFault) {
      EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Nike, 0), expected)
          << "price \"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace tollory
