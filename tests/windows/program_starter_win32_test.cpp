#include "host/win/program_starter_win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/windows/windows_test_support.h"

namespace tollory {
namespace {

using testing::ScratchFolder;
using testing::Utf8;

class Win32ProgramStarterTest : public ::testing::Test {
 protected:
  // A copy of the start marker in `folder` under `name`.
  std::filesystem::path Place(const std::filesystem::path& folder, const wchar_t* name) {
    std::filesystem::create_directories(folder);
    const auto program = folder / name;
    std::filesystem::copy_file(testing::StartMarkerProgram(), program);
    return program;
  }

  ScratchFolder scratch_;
  std::filesystem::path record_ = scratch_.path() / L"started.txt";
  Win32ProgramStarter starter_;
};

TEST_F(Win32ProgramStarterTest, StartsTheProgramAtThePathShownNormally) {
  // Blanks, an ampersand and a letter outside ASCII in the path; and a program where an
  // unquoted command line would stop at the first blank.
  const auto program = Place(scratch_.path() / L"Tools \u00e9 & more", L"marker.exe");
  Place(scratch_.path(), L"Tools.exe");
  testing::RecordStartsIn(record_);

  ASSERT_TRUE(starter_.Start(Utf8(program)));
  const auto record = testing::WaitForStartRecord(record_);
  ASSERT_TRUE(record.has_value()) << "the program did not run";
  EXPECT_TRUE(std::filesystem::equivalent(testing::PathFromUtf8(record->module), program))
      << record->module;
  EXPECT_EQ(record->command, "\"" + Utf8(program) + "\"");
  EXPECT_EQ(record->show, "1");  // SW_SHOWNORMAL
}

TEST_F(Win32ProgramStarterTest, RefusesWhatIsNotAFullPathToAProgram) {
  const auto program = Place(scratch_.path(), L"marker.exe");
  testing::RecordStartsIn(record_);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(scratch_.path());  // where a relative path would find it
  const std::string refused[] = {
      "",
      "marker.exe",
      Utf8(program) + std::string("\0 -evil", 7),
      Utf8(program) + "\" -evil",
      "C:\\no such folder\\marker.exe",
      Utf8(scratch_.path()),
      "C:\\Caf\xE9\\marker.exe",  // not UTF-8
  };
  for (const std::string& path : refused) EXPECT_FALSE(starter_.Start(path)) << path;
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace tollory
