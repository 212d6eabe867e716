// Data files that are not what they seem: pipes, devices, links to the password file, files far
// too large. Each is refused at once, by name and reason, and no refusal quotes the password.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/data_file.h"
#include "core/data_file_error.h"
#include "core/password.h"
#include "core/price_loader.h"

namespace tollory {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSecret = "Hush-42";

class HostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tollory-hostile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / kPasswordFileName, std::ios::binary) << kSecret << ",1,2,3,4\r\n";
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

// How a file in the data folder is made, and what its refusal must say.
struct Kind {
  const char* name;
  std::function<void(const fs::path& file, const fs::path& folder)> make;
  const char* reason;
};

const Kind kKinds[] = {
    {"named pipe", [](const fs::path& file, const fs::path&) { ::mkfifo(file.c_str(), 0600); },
     "this is a named pipe, not a regular file"},
    {"link to /dev/zero",
     [](const fs::path& file, const fs::path&) { fs::create_symlink("/dev/zero", file); },
     "this is a device, not a regular file"},
    {"link to a link to a pipe",
     [](const fs::path& file, const fs::path& folder) {
       ::mkfifo((folder / "pipe").c_str(), 0600);
       fs::create_symlink(folder / "pipe", folder / "hop");
       fs::create_symlink("hop", file);
     },
     "this is a named pipe, not a regular file"},
    // Sparse: nothing is written, yet its size is one byte past the limit.
    {"huge",
     [](const fs::path& file, const fs::path&) { std::ofstream(file, std::ios::binary) << 'x'; },
     "larger than"},
};

TEST_F(HostileFilesTest, PriceFilesThatAreNotRegularOrTooLargeAreRefusedAtOnce) {
  for (const Kind& kind : kKinds) {
    const fs::path file = folder_ / kAdultPricesFileName;
    fs::remove(file);
    kind.make(file, folder_);
    if (std::string(kind.name) == "huge") fs::resize_file(file, kMaxPriceFileBytes + 1);
    PriceCatalogue catalogue;
    try {
      LoadPricesAdult(catalogue, folder_);
      ADD_FAILURE() << kind.name << " was read";
    } catch (const DataFileError& error) {
      EXPECT_EQ(error.kind(), DataFileError::Kind::Unreadable) << kind.name;
      EXPECT_EQ(error.file(), file) << kind.name;
      EXPECT_NE(error.problem().find(kind.reason), std::string::npos) << error.what();
    }
    fs::remove_all(folder_ / "pipe");
    fs::remove_all(folder_ / "hop");
  }
}

TEST_F(HostileFilesTest, PasswordFilesThatAreNotRegularOrTooLargeAreRefusedAtOnce) {
  const fs::path file = folder_ / kPasswordFileName;
  for (const Kind& kind : kKinds) {
    fs::remove(file);
    kind.make(file, folder_);
    if (std::string(kind.name) == "huge") fs::resize_file(file, kMaxPasswordFileBytes + 1);
    try {
      ReadStoredPassword(file);
      ADD_FAILURE() << kind.name << " was read";
    } catch (const DataFileError& error) {
      EXPECT_EQ(error.file(), file) << kind.name;
      EXPECT_NE(error.problem().find(kind.reason), std::string::npos) << error.what();
    }
    fs::remove_all(folder_ / "pipe");
    fs::remove_all(folder_ / "hop");
  }
}

// Read as prices, the password would be quoted as the brand of a record cut short.
TEST_F(HostileFilesTest, APriceFileThatIsThePasswordFileIsRefusedWithoutItsText) {
  const fs::path adult = folder_ / kAdultPricesFileName;
  const fs::path child = folder_ / kChildPricesFileName;
  fs::create_symlink(kPasswordFileName, adult);
  fs::create_hard_link(folder_ / kPasswordFileName, child);
  for (const fs::path& file : {adult, child}) {
    PriceCatalogue catalogue;
    try {
      file == adult ? LoadPricesAdult(catalogue, folder_) : LoadPricesChild(catalogue, folder_);
      ADD_FAILURE() << file << " was read";
    } catch (const DataFileError& error) {
      EXPECT_EQ(error.kind(), DataFileError::Kind::Unreadable) << file;
      EXPECT_NE(error.problem().find("password file"), std::string::npos) << error.what();
      EXPECT_EQ(std::string(error.what()).find(kSecret), std::string::npos) << error.what();
    }
  }
  // A link to the password file of another folder, such as the shared one.
  fs::create_directory(folder_ / "shared");
  std::ofstream(folder_ / "shared" / kPasswordFileName, std::ios::binary) << kSecret << "\r\n";
  fs::remove(adult);
  fs::create_symlink(folder_ / "shared" / kPasswordFileName, adult);
  try {
    PriceCatalogue catalogue;
    LoadPricesAdult(catalogue, folder_);
    ADD_FAILURE() << "another folder's password file was read as prices";
  } catch (const DataFileError& error) {
    EXPECT_EQ(std::string(error.what()).find(kSecret), std::string::npos) << error.what();
  }
  // The other way round: a password file that leads to a price file.
  fs::remove(adult);
  fs::remove(folder_ / kPasswordFileName);
  std::ofstream(adult, std::ios::binary) << kSecret << ",1,2,3,4\r\n";
  fs::create_symlink(kAdultPricesFileName, folder_ / kPasswordFileName);
  PriceCatalogue catalogue;
  EXPECT_THROW(LoadPricesAdult(catalogue, folder_), DataFileError);
}

}  // namespace
}  // namespace tollory
