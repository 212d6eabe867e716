/*
 * Checks what a PriceFileObserver is told while LoadPrices reads a file. Recorder keeps a copy of
 * each record reported, and the tests compare those copies with the source text and with the
 * catalogue filled by the same call. One input mixes known brands, an unknown one and a record
 * over two lines; the other breaks off inside its second record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/byte_source.h"
#include "core/data_file_error.h"
#include "core/price_loader.h"

namespace tollory {
namespace {

class Recorder : public PriceFileObserver {
 public:
  void RecordRead(const PriceRecordRead& record) override { records.push_back(record); }
  std::vector<PriceRecordRead> records;
};

TEST(PriceFileObserverTest, HearsEveryRecordAsTheLoaderReadAndStoredIt) {
  StringBytes in(
      "\"Nike\",10,2x,12.5,-3,40\r\n"
      "  Nikke,1,2,3,4,5\r\n"
      "\"Reebok\",7,\r\n"
      "8,9,10\r\n");
  PriceCatalogue catalogue;
  Recorder recorder;
  LoadPrices(in, "Adultprices.txt", AgeGroup::Adult, catalogue, &recorder);

  ASSERT_EQ(recorder.records.size(), 3u);
  const PriceRecordRead& nike = recorder.records[0];
  EXPECT_EQ(nike.brand.text, "Nike");
  EXPECT_TRUE(nike.brand.quoted);
  EXPECT_EQ(nike.brand.line, 1);
  EXPECT_EQ(nike.brand.column, 1);
  EXPECT_EQ(nike.fills, Brand::Nike);
  EXPECT_EQ(nike.prices[1].field.text, "2x");
  // Columns count from 1 and include the quotes: "Nike" takes 1 to 6 and 10 takes 8 and 9, so 2x
  // starts at 11.
  EXPECT_EQ(nike.prices[1].field.column, 11);
  EXPECT_FALSE(nike.prices[1].number);
  EXPECT_EQ(nike.prices[2].number, 12.5);
  EXPECT_EQ(nike.prices[3].dollars, -3);
  // What it heard is what the catalogue holds.
  PriceTable heard{};
  // Gives 10, 0, 12, -3, 40: 2x is no number and is stored as 0, and 12.5 rounds to the even 12.
  for (std::size_t type = 0; type < heard.size(); ++type) heard[type] = nike.prices[type].dollars;
  EXPECT_EQ(heard, catalogue.Table(AgeGroup::Adult, Brand::Nike));

  const PriceRecordRead& skipped = recorder.records[1];
  EXPECT_EQ(skipped.brand.text, "Nikke");
  EXPECT_EQ(skipped.brand.line, 2);
  EXPECT_EQ(skipped.brand.column, 3);
  EXPECT_FALSE(skipped.fills);

  // A record over two lines: each field where it stands, the empty one included.
  const PriceRecordRead& reebok = recorder.records[2];
  EXPECT_EQ(reebok.prices[1].field.text, "");
  EXPECT_EQ(reebok.prices[1].field.line, 3);
  EXPECT_EQ(reebok.prices[2].field.line, 4);
  EXPECT_EQ(reebok.prices[2].field.column, 1);
  EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Reebok), (PriceTable{7, 0, 8, 9, 10}));
}

TEST(PriceFileObserverTest, HearsNothingOfARecordCutShort) {
  StringBytes in("\"Nike\",1,2,3,4,5\r\n\"Etonic\",1,2\r\n");
  PriceCatalogue catalogue;
  Recorder recorder;
  EXPECT_THROW(LoadPrices(in, "Adultprices.txt", AgeGroup::Adult, catalogue, &recorder),
               DataFileError);
  // Nike was whole and had been reported before the error; Etonic has only 3 of its 6 fields.
  ASSERT_EQ(recorder.records.size(), 1u);
  EXPECT_EQ(recorder.records[0].fills, Brand::Nike);
}

}  // namespace
}  // namespace tollory
