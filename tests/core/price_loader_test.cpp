#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/data_file_error.h"
#include "core/price_loader.h"

namespace tollory {
namespace {

PriceCatalogue Load(const std::string& bytes, AgeGroup group = AgeGroup::Adult) {
  std::istringstream in(bytes);
  PriceCatalogue catalogue;
  LoadPrices(in, "Adultprices.txt", group, catalogue);
  return catalogue;
}

DataFileError LoadError(const std::string& bytes) {
  std::istringstream in(bytes);
  PriceCatalogue catalogue;
  try {
    LoadPrices(in, "Adultprices.txt", AgeGroup::Adult, catalogue);
  } catch (const DataFileError& error) {
    return error;
  }
  ADD_FAILURE() << "no error for: " << bytes;
  return DataFileError(DataFileError::Kind::Malformed, "", 0, "");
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
  const auto catalogue = Load("Nike,1,2,3,4,5\r\nNike,9,,x,8,7\r\n");
  EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Nike), (PriceTable{9, 0, 0, 8, 7}));
}

TEST(PriceLoaderTest, UnknownBrandRecordIsReadWholeAndSkipped) {
  const auto catalogue = Load("Puma,1,2,3,4,5\r\nConverse,6,7,8,9,10\r\n");
  EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Converse), (PriceTable{6, 7, 8, 9, 10}));
}

TEST(PriceLoaderTest, RecordsMaySpreadOverLines) {
  const auto catalogue = Load("Nike,\r\n1,2\r\n3\r\n\r\n4,5\r\nReebok,1,1,1,1,1");
  EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Nike), (PriceTable{1, 2, 3, 4, 5}));
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Reebok, 4), 1);
}

TEST(PriceLoaderTest, PriceConversion) {
  const auto catalogue = Load("Nike,12.5,13.5,abc,-7,\" 60 \"\r\n");
  EXPECT_EQ(catalogue.Table(AgeGroup::Adult, Brand::Nike), (PriceTable{12, 14, 0, -7, 60}));
}

TEST(PriceLoaderTest, EmptyOrBlankFileLoadsNothing) {
  EXPECT_EQ(Load(""), PriceCatalogue());
  EXPECT_EQ(Load("\r\n  \r\n"), PriceCatalogue());
  EXPECT_EQ(Load("\xEF\xBB\xBF"), PriceCatalogue());
}

TEST(PriceLoaderTest, FaultsNameLineAndProblem) {
  struct Case {
    std::string bytes;
    int line;
    std::string problemPart;
  };
  const Case cases[] = {
      {"Nike,1,2,3,4,5\r\nReebok,1,2\r\n", 2, "ends after 3 of its 6 fields"},
      {"Nike,1,2,3,40000,5\r\n", 1, "\"40000\" is outside -32768 to 32767"},
      {"Nike,1,2,3,4,-32769\r\n", 1, "\"-32769\" is outside"},
      {"Nike,1,2,3,4,32767.5\r\n", 1, "outside"},
      {"Nike,1e400,2,3,4,5\r\n", 1, "\"1e400\" is outside"},
      {"Nike,1,-1e999,3,4,5\r\n", 1, "\"-1e999\" is outside"},
      {"Nike,1,2,3,4,5\r\n\"Reebok,1,2,3,4,5\r\n", 2, "no closing quote"},
      {"Nike,1,2,3,4," + std::string(5000, '9') + "\r\n", 1, "longer than"},
  };
  for (const Case& c : cases) {
    const DataFileError error = LoadError(c.bytes);
    EXPECT_EQ(error.kind(), DataFileError::Kind::Malformed) << c.bytes;
    EXPECT_EQ(error.line(), c.line) << c.bytes;
    EXPECT_NE(error.problem().find(c.problemPart), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("Adultprices.txt"), std::string::npos) << error.what();
  }
}

TEST(PriceLoaderTest, FaultLeavesCatalogueUntouched) {
  PriceCatalogue catalogue;
  catalogue.SetTable(AgeGroup::Adult, Brand::Nike, {5, 5, 5, 5, 5});
  const PriceCatalogue before = catalogue;
  std::istringstream in("Adidas,1,2,3,4,5\r\nNike,9,9,9,9,99999\r\n");
  EXPECT_THROW(LoadPrices(in, "Adultprices.txt", AgeGroup::Adult, catalogue), DataFileError);
  EXPECT_EQ(catalogue, before);
}

class PriceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("tollory-prices-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const char* name, const std::string& bytes) {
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

TEST_F(PriceFilesTest, MissingAndUnreadableFiles) {
  PriceCatalogue catalogue;
  try {
    LoadPricesAdult(catalogue, folder_);
    FAIL() << "a missing file loaded";
  } catch (const DataFileError& error) {
    EXPECT_EQ(error.kind(), DataFileError::Kind::Missing);
    EXPECT_EQ(error.file(), folder_ / "Adultprices.txt");
    EXPECT_EQ(error.line(), 0);
  }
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
