/*
 * Checks that folder names beyond ASCII come out as UTF-8 in the start-up message, first in
 * process and then from a separate program. The first test provokes a DataFileError and builds the
 * message from it directly. The second copies the check program into such a folder, runs it with
 * its output sent to a file and searches that file for the same sentence about the samples.
 */
#include "core/path_text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
// Split after \xa4 because a hex escape takes in the hex digits that follow it, and the "de" of
// "den" would count as such.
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
    // Only the samples folder was created, so the data folder is missing and the call has to
    // throw; returning normally is the failure.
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

// What the program's start-up message says, as the check command prints it, run from a copy in
// a folder named outside ASCII: the samples beside it are named in UTF-8, however Windows'
// code page spells that folder.
TEST(PathTextWin32Test, TheCheckInANonAsciiFolderNamesItsSamplesInUtf8) {
  const fs::path self = [] {
    std::wstring path(32768, L'\0');
    // The call returns the length without the NUL, which trims the buffer to the path itself.
    path.resize(GetModuleFileNameW(nullptr, path.data(), 32768));
    return fs::path(path);
  }();
  const fs::path root = fs::temp_directory_path() / (L"tollory-" + testing::UniqueName());
  const fs::path installed = root / kFolderName;
  fs::create_directories(installed / L"samples");
  fs::copy_file(self.parent_path() / L"tollory-shoes-check.exe",
                installed / L"tollory-shoes-check.exe");
  const fs::path output = root / L"out.txt";

  // The copy finds the runtime libraries where the build put them.
  std::wstring path(32768, L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), 32768));
  // The child inherits this process's environment, so PATH must change before the start. `path`
  // keeps the old value for putting it back afterwards.
  SetEnvironmentVariableW(L"PATH", (self.parent_path().native() + L";" + path).c_str());
  // TRUE makes the file handle inheritable. The child gets it only because CreateProcessW is also
  // told to inherit handles.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = out;
  PROCESS_INFORMATION process{};
  // Both paths stand in quotes because they contain blanks. The string is not const, since
  // CreateProcessW may write to its command line buffer. The folder "no data" is never created, so
  // the check has to fail.
  std::wstring command = L"\"" + (installed / L"tollory-shoes-check.exe").native() + L"\" \"" +
                         (root / L"no data").native() + L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                             &startup, &process));
  // Waits at most 60 seconds. A child still running then reports 259 (STILL_ACTIVE) as its exit
  // code, which fails the comparison with 2.
  WaitForSingleObject(process.hProcess, 60000);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(out);
  SetEnvironmentVariableW(L"PATH", path.c_str());

  std::ifstream in(output, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(status, 2u) << text;
  EXPECT_NE(
      text.find("Sample files are in \"" + PathText(root) + "\\" + kFolderText + "\\samples\""),
      std::string::npos)
      << text;
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace
}  // namespace tollory
