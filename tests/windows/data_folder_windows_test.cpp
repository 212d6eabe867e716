/*
 * Writes real data files to disk and reads them back through the program's own loaders, to show
 * that Windows paths work from end to end. One test uses the fixed folder on drive C that
 * DataFolder() returns, the other a temporary folder whose name goes beyond ASCII. Both load adult
 * and child prices into one catalogue, compare single prices and then remove the folders they
 * made.
 */
#include "host/data_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "core/data_file.h"
#include "core/password.h"
#include "core/price_catalogue.h"
#include "core/price_loader.h"
#include "tests/windows/windows_test_support.h"

namespace tollory {
namespace {

TEST(DataFolderWindowsTest, PricesLoadFromTheFolderOnDriveC) {
  const std::filesystem::path folder = DataFolder();
  EXPECT_EQ(folder.native(), L"c:\\Tavo Project");
  // A counter machine's real data is never touched; Wine's fresh drive C has none.
  if (GetFileAttributesW(L"c:\\Tavo Project") != INVALID_FILE_ATTRIBUTES) {
    // The skip has to leave the test before the first write, because the clean-up at the end
    // removes the whole folder with its contents.
    GTEST_SKIP() << "c:\\Tavo Project already exists";
  }
  ASSERT_TRUE(CreateDirectoryW(L"c:\\Tavo Project", nullptr));
  // Binary mode keeps the line ends as written; text mode would turn \r\n into \r\r\n. The
  // temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(folder / "Adultprices.txt", std::ios::binary)
      << "\"Nike\",60,70,80,90,100\r\n\"adidas\",1,2,3,4,5\r\n";
  std::ofstream(folder / "Childprices.txt", std::ios::binary) << "\"Converse\",30,35,40,45,50\r\n";

  PriceCatalogue catalogue;
  LoadPricesAdult(catalogue, folder);
  LoadPricesChild(catalogue, folder);
  // Positions count from zero: 3 picks 90 out of 60, 70, 80, 90, 100.
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Nike, 3), 90);
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Adidas, 4), 5);
  EXPECT_EQ(catalogue.Price(AgeGroup::Children, Brand::Converse, 0), 30);
  // The child file has no Nike line, and a price that was not loaded reads as 0.
  EXPECT_EQ(catalogue.Price(AgeGroup::Children, Brand::Nike, 0), 0);

  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// A data folder's name in three scripts, none of which the ANSI code page of a western Windows
// holds whole: its files open by their wide names.
TEST(DataFolderWindowsTest, DataFilesOpenInAFolderNamedOutsideAscii) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / (L"tollory-" + testing::UniqueName());
  const std::filesystem::path folder = root / L"Schuhl\u00e4den \u0394\u03b5\u03bb \u5e97";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / kAdultPricesFileName, std::ios::binary) << "\"Nike\",60,70,80,90,100\r\n";
  std::ofstream(folder / kChildPricesFileName, std::ios::binary) << "\"Nike\",30,35,40,45,50\r\n";
  std::ofstream(folder / kPasswordFileName, std::ios::binary) << "\"Tavo\"\r\n";

  PriceCatalogue catalogue;
  LoadPricesAdult(catalogue, folder);
  LoadPricesChild(catalogue, folder);
  EXPECT_EQ(catalogue.Price(AgeGroup::Adult, Brand::Nike, 4), 100);
  EXPECT_EQ(catalogue.Price(AgeGroup::Children, Brand::Nike, 1), 35);
  EXPECT_EQ(ReadStoredPassword(folder / kPasswordFileName).text, "Tavo");

  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

}  // namespace
}  // namespace tollory
