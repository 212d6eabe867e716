#include "core/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data_file.h"
#include "core/data_file_error.h"
#include "core/startup_message.h"
#include "tests/windows/windows_test_support.h"

namespace tollory {
namespace {

namespace fs = std::filesystem;

// Names in three scripts, none of which the ANSI code page of a western Windows holds whole.
constexpr wchar_t kFolderName[] = L"Schuhl\u00e4den \u0394\u03b5\u03bb \u5e97";
constexpr char kFolderText[] =
    "Schuhl\xc3\xa4"
    "den \xce\x94\xce\xb5\xce\xbb \xe5\xba\x97";

TEST(PathTextWin32Test, ANonAsciiFolderReadsAsUtf8InTheStartUpMessage) {
  const fs::path root = fs::temp_directory_path() / (L"tollory-" + testing::UniqueName());
  const fs::path store = root / kFolderName;
  const fs::path samples = store / L"samples";
  fs::create_directories(samples);
  const fs::path dataFolder = store / L"Tavo Project";

  EXPECT_EQ(PathText(fs::path(kFolderName)), kFolderText);
  try {
    OpenDataFile(dataFolder / kAdultPricesFileName, kMaxPriceFileBytes);
    ADD_FAILURE() << "a file in a folder that is not there opened";
  } catch (const DataFileError& error) {
    const std::string message = StartupFailureMessage(error, dataFolder, samples);
    const std::string expectedFolder = PathText(root) + "\\" + kFolderText;
    EXPECT_NE(message.find("\"" + expectedFolder + "\\Tavo Project\" does not exist"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Sample files are in \"" + expectedFolder + "\\samples\""),
              std::string::npos)
        << message;
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace
}  // namespace tollory
