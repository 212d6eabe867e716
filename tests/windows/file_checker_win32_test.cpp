/*
 * Runs Win32FileChecker over a table of UTF-8 paths, some of them built in a scratch folder: a
 * file counts, while a folder, a missing name or a malformed path does not.
 */
#include "host/win/file_checker_win32.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/windows/windows_test_support.h"

namespace tollory {
namespace {

using testing::Utf8;

TEST(Win32FileCheckerTest, OnlyAFileThatIsThereCounts) {
  const testing::ScratchFolder scratch;
  const auto folder = scratch.path() / L"Outils \u00e9";
  std::filesystem::create_directories(folder);
  const auto file = folder / L"MSINFO32.EXE";
  std::ofstream(file) << "x";

  struct Case {
    std::string path;
    bool exists;
  };
  // The length 5 keeps the NUL in front of ".txt"; cut there, the path would name the file that
  // exists.
  const Case cases[] = {
      {Utf8(file), true},
      {Utf8(folder / L"msinfo32.exe"), true},  // Windows file names ignore case
      {Utf8(folder), false},
      {Utf8(folder / L"missing.exe"), false},
      {Utf8(file) + std::string("\0.txt", 5), false},
      {"", false},
      {"C:\\Caf\xE9", false},  // not UTF-8
  };
  Win32FileChecker checker;
  for (const Case& c : cases) EXPECT_EQ(checker.FileExists(c.path), c.exists) << c.path;
}

}  // namespace
}  // namespace tollory
