#include "host/data_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "core/price_catalogue.h"
#include "core/price_loader.h"

namespace tollory {
namespace {

TEST(DataFolderWindowsTest, PricesLoadFromTheFolderOnDriveC) {
  const std::filesystem::path folder = DataFolder();
  EXPECT_EQ(folder.native(), L"c:\\Tavo Project");
  // A counter machine's real data is never touched; Wine's fresh drive C has none.
  if (GetFileAttributesW(L"c:\\Tavo Project") != INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "c:\\Tavo Project already exists";
  }
  ASSERT_TRUE(CreateDirectoryW(L"c:\\Tavo Project", nullptr));
  std::ofstream(folder / "Adultprices.txt", std::ios::binary)
      << "\"Nike\",60,70,80,90,100\r\n\"adidas\",1,2,3,4,5\r\n";
  std::ofstream(folder / "Childprices.txt", std::ios::binary) << "\"Converse\",30,35,40,45,50\r\n";

  PriceCatalogue catalogue;
  LoadPricesAdult(catalogue, folder);
  LoadPricesChild(catalogue, folder);
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Nike, 3), 90);
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Adidas, 4), 5);
  EXPECT_EQ(catalogue.Price(AgeGroup::Children, Brand::Converse, 0), 30);
  EXPECT_EQ(catalogue.Price(AgeGroup::Children, Brand::Nike, 0), 0);

  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace tollory
