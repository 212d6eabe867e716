/*
 * Checks how LoadPrices turns the bytes of a price file into a PriceCatalogue. A record is six
 * fields, a brand and five prices, and may run over line ends, so one missing field shifts the
 * reading of what follows. Many tests go through Load, which returns a newly filled catalogue, or
 * LoadError, which returns the error thrown. FailingBytes acts as a source that breaks while being
 * read, and PriceFilesTest writes real files for LoadPricesAdult and LoadPricesChild. Brands
 * without a record stay at zero, and a failed load leaves the catalogue as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/byte_source.h"
#include "core/data_file_error.h"
#include "core/price_loader.h"

namespace tollory {
namespace {

PriceCatalogue Load(const std::string& bytes, AgeGroup group = AgeGroup::Adult) {
  StringBytes in(bytes);
  PriceCatalogue catalogue;
  LoadPrices(in, "Adultprices.txt", group, catalogue);
  return catalogue;
}

DataFileError LoadError(const std::string& bytes) {
  StringBytes in(bytes);
  PriceCatalogue catalogue;
  try {
    LoadPrices(in, "Adultprices.txt", AgeGroup::Adult, catalogue);
  } catch (const DataFileError& error) {
    return error;
  }
  // ADD_FAILURE records the failure and carries on, so a value must still be returned; FAIL would
  // not compile here, because it returns without one.
  ADD_FAILURE() << "no error for: " << bytes;
  return DataFileError(DataFileError::Kind::Malformed, "", {}, "");
}

const PriceTable kZero{0, 0, 0, 0, 0};

TEST(PriceLoaderTest, FillsOnlyTheBrandsItHasRecordsFor) {
  const auto catalogue = Load("\"Nike\",10,20,30,40,50\r\n\"Etonic\",1,2,3,4,5\r\n");
  EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Nike), (PriceTable{10, 20, 30, 40, 50}));
  EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Etonic), (PriceTable{1, 2, 3, 4, 5}));
  for (Brand brand : {Brand::Adidas, Brand::Reebok, Brand::Converse}) {
    EXPECT_EQ(catalogue.Table(AgeGroup::Adult, brand), kZero);
  }
  for (Brand brand : kBrands) EXPECT_EQ(catalogue.Table(AgeGroup::Children, brand), kZero);
}

TEST(PriceLoaderTest, ChildrenFileFillsChildrenTables) {
  const auto catalogue = Load("Nike,1,2,3,4,5\r\n", AgeGroup::Children);
  EXPECT_EQ(catalogue.Price(AgeGroup::Children, Brand::Nike, 3), 4);
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Nike, 3), 0);
}

TEST(PriceLoaderTest, BrandMatchingIgnoresCaseOnly) {
  const auto catalogue =
      Load("nike,1,1,1,1,1\r\nREEBOK,2,2,2,2,2\r\nAdIdAs,3,3,3,3,3\r\n\" Etonic\",4,4,4,4,4\r\n");
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Nike, 0), 1);
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Reebok, 0), 2);
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Adidas, 0), 3);
  EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Etonic), kZero);  // blank inside the quotes
}

TEST(PriceLoaderTest, LastRecordOfABrandWinsWhole) {
  // The second record replaces the first price by price: its empty field and its x store 0 and do
  // not let the earlier 2 and 3 show through.
  const auto catalogue = Load("Nike,1,2,3,4,5\r\nNike,9,,x,8,7\r\n");
  EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Nike), (PriceTable{9, 0, 0, 8, 7}));
}

TEST(PriceLoaderTest, UnknownBrandRecordIsReadWholeAndSkipped) {
  // Puma's five prices have to be consumed along with its name; otherwise the next record would
  // begin at the 1 and Converse would be read as a price.
  const auto catalogue = Load("Puma,1,2,3,4,5\r\nConverse,6,7,8,9,10\r\n");
  EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Converse), (PriceTable{6, 7, 8, 9, 10}));
}

// Where each field of a record stands: commas, line ends and blank lines read literally inside a
// record, blank lines between records skipped.
TEST(PriceLoaderTest, RecordLayouts) {
  struct Case {
    const char* name;
    std::string bytes;
    PriceTable nike;
    PriceTable reebok;
  };
  // A line end closes a field just as a comma does. In "Nike,10,20", a blank line, then "40,50",
  // the blank line is the third price and gives 0. After the fifth price the record is complete,
  // so a further comma before the line end adds no field, and the next record still starts at its
  // brand.
  const Case cases[] = {
      {"trailing_comma_is_an_empty_walking_price",
       "\"NIKE\",10,20,30,40,\r\n\"Reebok\",1,2,3,4,5\r\n",
       {10, 20, 30, 40, 0},
       {1, 2, 3, 4, 5}},
      {"blank_line_inside_a_record_is_an_empty_price",
       "Nike,10,20\r\n   \r\n40,50\r\nReebok,1,2,3,4,5",
       {10, 20, 0, 40, 50},
       {1, 2, 3, 4, 5}},
      {"blank_lines_between_records_are_skipped",
       "\r\n\r\nNike,1,1,1,1,1\r\n\r\n  \r\n\r\nReebok,2,2,2,2,2\r\n\r\n",
       {1, 1, 1, 1, 1},
       {2, 2, 2, 2, 2}},
      {"record_over_three_lines",
       "Nike\r\n1,2\r\n3,4,5\r\nReebok,1,1,1,1,1",
       {1, 2, 3, 4, 5},
       {1, 1, 1, 1, 1}},
      {"comma_after_the_last_price",
       "Nike,1,2,3,4,5,\r\nReebok,6,7,8,9,10,\r\n",
       {1, 2, 3, 4, 5},
       {6, 7, 8, 9, 10}},
      {"empty_walking_price_at_the_end_of_the_file",
       "Reebok,1,2,3,4,5\r\nNike,1,2,3,4,",
       {1, 2, 3, 4, 0},
       {1, 2, 3, 4, 5}},
      {"last_line_without_line_end",
       "Nike,1,2,3,4,5\r\nReebok,1,1,1,1,1",
       {1, 2, 3, 4, 5},
       {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const auto catalogue = Load(c.bytes);
    EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Nike), c.nike) << c.name;
    EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Reebok), c.reebok) << c.name;
  }
}

TEST(PriceLoaderTest, PriceConversion) {
  struct Case {
    const char* text;
    WholeDollars price;
  };
  // Exact halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. So -32768.5 becomes
  // -32768 and is still in range. 3.49999999999999999999 becomes 3.5 as a double, which would
  // round to 4; the digits in the text give 3. Text that is not a number, such as 5x or $15, is no
  // error but a price of 0. The quotes around 1,500 keep its comma from splitting the field.
  const Case cases[] = {
      {"12.5", 12},
      {"13.5", 14},
      {"-2.5", -2},
      {"2.5000000001", 3},
      {"2.4999999999", 2},
      // Beside a half by less than a double tells apart: the text decides.
      {"3.49999999999999999999", 3},
      {"2.50000000000000000001", 3},
      {"-3.49999999999999999999", -3},
      {"-2.50000000000000000001", -3},
      {"2.50000000000000000000", 2},
      {".5", 0},
      {"-.5", 0},
      {"00075", 75},
      {"+5", 5},
      {"\" 60 \"", 60},
      {"-32768.5", -32768},
      {"32767", 32767},
      {"1e2", 100},
      {"abc", 0},
      {"5x", 0},
      {"", 0},
      {"\"1,500\"", 0},
      {"$15", 0},
      {"1e-400", 0},
  };
  for (const Case& c : cases) {
    const auto catalogue = Load(std::string("Nike,") + c.text + ",2,3,4,5\r\n");
    EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Nike, 0), c.price) << c.text;
  }
}

TEST(PriceLoaderTest, EmptyOrBlankFileLoadsNothing) {
  EXPECT_EQ(Load(""), PriceCatalogue());
  EXPECT_EQ(Load("\r\n  \r\n"), PriceCatalogue());
  // These three bytes are the UTF-8 byte order mark, which must not be taken for a brand.
  EXPECT_EQ(Load("\xEF\xBB\xBF"), PriceCatalogue());
}

// An error names where the record at fault begins, and the line where its reading stopped when
// that is another one.
TEST(PriceLoaderTest, FaultsNameThePlaceAndTheProblem) {
  struct Case {
    std::string bytes;
    std::string place;
    std::string problemPart;
  };
  const Case cases[] = {
      {"Nike,1,2,3,4,5\r\nReebok,1,2\r\n", "line 2, column 1", "ends after 3 of its 6 fields"},
      {"Nike,1,2,3,4,5\r\n  Reebok,1,\r\n2\r\n3\r\n", "line 2, column 3 to line 4",
       "the record \"Reebok\" that starts here ends after 5 of its 6 fields"},
      // A price missing on line 2 shows in the column where the last record begins.
      {"Nike,1,2,3,4,5\r\nReebok,1,2,3,4\r\nAdidas,1,2,3,4,5\r\n", "line 3, column 8",
       "the record \"1\""},
      {"Nike,1,2,3,40000,5\r\n", "line 1, column 1", "\"40000\" is outside -32768 to 32767"},
      {"Nike,1,2,3,4,-32769\r\n", "line 1, column 1", "\"-32769\" is outside"},
      {"Nike,1,2,3,4,32767.5\r\n", "line 1, column 1", "outside"},
      {"Nike,1e400,2,3,4,5\r\n", "line 1, column 1", "\"1e400\" is outside"},
      {"Nike,\r\n1,-1e999,3,4,5\r\n", "line 1, column 1 to line 2", "\"-1e999\" is outside"},
      {"Nike,1,2,3,4,5\r\n\"Reebok,1,2,3,4,5\r\n", "line 2, column 1",
       "starts on line 2 has no closing quote"},
      {"Nike,1,2,3,4," + std::string(5000, '9') + "\r\n", "line 1, column 1", "longer than"},
      // File text in a message is escaped: no terminal title, no line of its own.
      {"\"Ni\x1B]0;x\x07ke\r\nf.txt:1:1: error: " + std::string(1, '\0') + "\",1\r\n",
       "line 1, column 1 to line 2",
       "the record \"Ni\\x1B]0;x\\x07ke\\x0D\\x0Af.txt:1:1: error: \\x00\" that starts"},
      // Exports with another separator read as one field a line.
      {"Nike;1;2;3;4;5\r\nAdidas;1;2;3;4;5\r\n", "line 1, column 1 to line 2",
       "ends after 2 of its 6 fields; its fields are separated by semicolons, but a price file "
       "separates them by commas"},
      {"Nike\t1\t2\t3\t4\t5\r\n", "line 1, column 1", "separated by tabs"},
  };
  for (const Case& c : cases) {
    const DataFileError error = LoadError(c.bytes);
    EXPECT_EQ(error.kind(), DataFileError::Kind::Malformed) << c.bytes;
    EXPECT_EQ(error.Place(), c.place) << c.bytes;
    EXPECT_NE(error.problem().find(c.problemPart), std::string::npos) << error.what();
    EXPECT_EQ(std::string(error.what()),
              "\"Adultprices.txt\", " + c.place + ": " + error.problem());
  }
}

TEST(PriceLoaderTest, FaultLeavesCatalogueUntouched) {
  PriceCatalogue catalogue;
  catalogue.SetTable(AgeGroup::Adult, Brand::Nike, {5, 5, 5, 5, 5});
  const PriceCatalogue before = catalogue;
  // The Adidas record is good and comes before the faulty one, so comparing whole catalogues shows
  // that nothing is stored until the complete input has been read.
  StringBytes in("Adidas,1,2,3,4,5\r\nNike,9,9,9,9,99999\r\n");
  EXPECT_THROW(LoadPrices(in, "Adultprices.txt", AgeGroup::Adult, catalogue), DataFileError);
  EXPECT_EQ(catalogue, before);
}

// Bytes whose reading fails, as a file's does on a disk error, after the first `readable` of
// them; they can go back to their start, as a file can.
class FailingBytes final : public ByteSource {
 public:
  FailingBytes(std::string bytes, std::size_t readable)
      : bytes_(std::move(bytes)), readable_(readable) {
    // Runs after both members are set, since Hold is given pointers into bytes_. The string must
    // therefore stay unchanged while it is read, and readable must not exceed its length.
    Restart();
  }

 private:
  bool Fill() override {
    // Returning false only says that no more bytes come; the mark is what makes this a read error
    // and not the end of the input.
    MarkFailed();
    return false;
  }
  bool Restart() override {
    Hold(bytes_.data(), bytes_.data() + readable_);
    return true;
  }

  std::string bytes_;
  std::size_t readable_;
};

TEST(PriceLoaderTest, ReadErrorIsUnreadableAndLoadsNothing) {
  const std::string bytes = "Nike,1,2,3,4,5\r\nReebok,1,2,3,4,5\r\n";
  // Stops before the first byte, after "Nike,", and after the whole first line (14 characters and
  // the line end). In the last case a complete record has been read and still must not be stored.
  for (const std::size_t readable : {std::size_t{0}, std::size_t{5}, std::size_t{16}}) {
    FailingBytes in(bytes, readable);
    PriceCatalogue catalogue;
    try {
      LoadPrices(in, "Adultprices.txt", AgeGroup::Adult, catalogue);
      ADD_FAILURE() << "loaded after a read error at " << readable;
    } catch (const DataFileError& error) {
      EXPECT_EQ(error.kind(), DataFileError::Kind::Unreadable) << readable;
    }
    EXPECT_EQ(catalogue, PriceCatalogue()) << readable;
  }
}

class PriceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("tollory-prices-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left: an old Adultprices.txt would make the
    // missing-file test load it. The test name in the path keeps the tests' folders apart.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const char* name, const std::string& bytes) {
    // Binary mode keeps each \r\n as written on every platform. The stream is a temporary, so the
    // file is closed before a loader opens it.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path folder_;
};

TEST_F(PriceFilesTest, LoadsBothFilesFromTheFolder) {
  Write("Adultprices.txt", "\"Adidas\",60,70,80,90,100\r\n");
  Write("Childprices.txt", "\"Adidas\",30,35,40,45,50\r\n");
  PriceCatalogue catalogue;
  LoadPricesAdult(catalogue, folder_);
  LoadPricesChild(catalogue, folder_);
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Adidas, 4), 100);
  EXPECT_EQ(catalogue.Price(AgeGroup::Children, Brand::Adidas, 4), 50);
}

// A file of several reading blocks, whose first block is not UTF-8: after the encoding guess
// the file is read again from its start, and then to its end.
TEST_F(PriceFilesTest, AFileOfManyBlocksIsReadFromItsStartToItsEnd) {
  std::string filler;
  // Each line is 20 bytes, so the filler alone is 200,000 bytes.
  for (int i = 0; i < 10000; ++i) filler += "\"Reebok\",1,2,3,4,5\r\n";
  const std::string first = "\"Caf\xE9\",9,9,9,9,9\r\n";
  Write("Adultprices.txt", first + filler + "\"Nike\",60,70,80,90,100\r\n");
  Write("Childprices.txt", first + filler + "\"Nike\",30,35\r\n");
  PriceCatalogue catalogue;
  LoadPricesAdult(catalogue, folder_);
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Reebok, 4), 5);
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Nike, 4), 100);
  try {
    LoadPricesChild(catalogue, folder_);
    FAIL() << "a record cut short at the end loaded";
  } catch (const DataFileError& error) {
    EXPECT_EQ(error.Place(), "line 10002, column 1") << error.what();
  }
}

TEST_F(PriceFilesTest, MissingAndUnreadableFiles) {
  PriceCatalogue catalogue;
  try {
    LoadPricesAdult(catalogue, folder_);
    FAIL() << "a missing file loaded";
  } catch (const DataFileError& error) {
    EXPECT_EQ(error.kind(), DataFileError::Kind::Missing);
    EXPECT_EQ(error.file(), folder_ / "Adultprices.txt");
    EXPECT_EQ(error.Place(), "");
  }
  // A folder under the file's name exists but cannot be read as a file, which must be told apart
  // from a missing one.
  std::filesystem::create_directory(folder_ / "Childprices.txt");
  try {
    LoadPricesChild(catalogue, folder_);
    FAIL() << "a folder loaded as a price file";
  } catch (const DataFileError& error) {
    EXPECT_EQ(error.kind(), DataFileError::Kind::Unreadable);
  }
}

}  // namespace
}  // namespace tollory
