// The whole system-information search over the real registry, file system and program start.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/platform_services.h"
#include "host/sys_info.h"
#include "host/win/file_checker_win32.h"
#include "host/win/program_starter_win32.h"
#include "host/win/registry_win32.h"
#include "tests/support/scratch_folder.h"
#include "tests/windows/windows_test_support.h"

namespace tollory {
namespace {

using testing::Utf8;

// Sets one value of a key under HKEY_LOCAL_MACHINE for the test and puts back afterwards what
// was there before, so a machine's own system-information entries survive the test.
class ValueOverride {
 public:
  // Saves the old value before creating the key, because afterwards nothing would tell whether the
  // key had been there. Both names are kept as pointers and used again in the destructor, so they
  // must outlive the object; the tests pass literals.
  ValueOverride(const wchar_t* key, const wchar_t* value) : key_(key), value_(value) {
    HKEY existing = nullptr;
    keyExisted_ = RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &existing) == ERROR_SUCCESS;
    if (keyExisted_) {
      DWORD size = 0;
      // The first query, without a buffer, only asks for the size; the second fetches the bytes.
      // If either fails, saved_ stays empty and the destructor treats the value as absent.
      if (RegQueryValueExW(existing, value, nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> saved(size);
        if (RegQueryValueExW(existing, value, nullptr, &type_, saved.data(), &size) ==
            ERROR_SUCCESS) {
          saved.resize(size);
          saved_ = std::move(saved);
        }
      }
      RegCloseKey(existing);
    }
    // Opens the key if it exists and creates it otherwise. Without the right to write there,
    // created_ stays false, nothing is changed and the destructor does nothing.
    created_ = RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                               &handle_, nullptr) == ERROR_SUCCESS;
    if (created_) RegDeleteValueW(handle_, value);  // the test decides what is there
  }
  // Puts back the saved bytes with their original type, or deletes the value if none was saved.
  // The key itself goes only if the constructor found none, and after its handle is closed.
  ~ValueOverride() {
    if (!created_) return;
    if (saved_) {
      RegSetValueExW(handle_, value_, 0, type_, saved_->data(), static_cast<DWORD>(saved_->size()));
    } else {
      RegDeleteValueW(handle_, value_);
    }
    RegCloseKey(handle_);
    if (!keyExisted_) RegDeleteKeyW(HKEY_LOCAL_MACHINE, key_);
  }
  // A copy would restore the value and close the same handle a second time.
  ValueOverride(const ValueOverride&) = delete;
  ValueOverride& operator=(const ValueOverride&) = delete;

  bool ready() const { return created_; }
  // Through the 8-bit call, raw: a NUL only when `bytes` ends in one.
  bool SetA(const std::string& bytes) {
    const auto name = Utf8(std::filesystem::path(value_));
    // The 8-bit call takes the bytes to be in the active code page, so a path beyond ASCII goes
    // through SetWide instead.
    return RegSetValueExA(handle_, name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
  }
  bool SetWide(const std::wstring& text) { return testing::SetWideText(handle_, value_, text); }

 private:
  const wchar_t* key_;
  const wchar_t* value_;
  bool keyExisted_ = false;
  bool created_ = false;
  HKEY handle_ = nullptr;
  // Filled by the constructor's queries and meaningful only while saved_ holds a value.
  DWORD type_ = REG_NONE;
  std::optional<std::vector<BYTE>> saved_;
};

// Clears both registry places before each test and restores them after it, so a test sees only the
// entries it sets itself. Programs are copies of the start marker, which leaves a record file when
// it runs.
class StartSysInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no search is made over entries
    // that could not be cleared.
    ASSERT_TRUE(place1_.ready()) << "no right to write under HKEY_LOCAL_MACHINE";
    ASSERT_TRUE(place2_.ready());
    testing::RecordStartsIn(record_);
  }

  // A copy of the start marker at `path`.
  std::filesystem::path Place(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(testing::StartMarkerProgram(), path);
    return path;
  }
  // The program the search started, judged by the record it left.
  void ExpectStarted(const std::filesystem::path& program) {
    const auto record = testing::WaitForStartRecord(record_);
    ASSERT_TRUE(record.has_value()) << "nothing was started";
    EXPECT_TRUE(std::filesystem::equivalent(testing::PathFromUtf8(record->module), program))
        << record->module;
    EXPECT_EQ(record->show, "1");  // SW_SHOWNORMAL
  }
  bool Run() { return StartSysInfo(registry_, files_, starter_); }

  ValueOverride place1_{L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", L"PATH"};
  ValueOverride place2_{L"SOFTWARE\\Microsoft\\Shared Tools Location", L"MSINFO"};
  testing::ScratchFolder scratch_;
  // Built from scratch_, so it must be declared after it.
  std::filesystem::path record_ = scratch_.path() / L"started.txt";
  Win32Registry registry_;
  Win32FileChecker files_;
  Win32ProgramStarter starter_;
};

TEST_F(StartSysInfoTest, PlaceOneStartsThePathItHolds) {
  // Stored with and without its NUL; place 2 names another program that must not run.
  Place(scratch_.path() / L"other" / L"MSINFO32.EXE");
  ASSERT_TRUE(place2_.SetA(Utf8(scratch_.path() / L"other") + '\0'));
  for (const bool withNul : {true, false}) {
    SCOPED_TRACE(withNul ? "with NUL" : "without NUL");
    // Without this, the second round could pass on the record the first one left.
    std::filesystem::remove(record_);
    const auto program = scratch_.path() / (withNul ? L"with nul.exe" : L"without nul.exe");
    Place(program);
    ASSERT_TRUE(place1_.SetA(withNul ? Utf8(program) + '\0' : Utf8(program)));
    EXPECT_TRUE(Run());
    ExpectStarted(program);
  }
}

// Runs the search with the services MakePlatformServices() hands out instead of the fixture's own
// objects, so it also covers how that set is put together.
TEST_F(StartSysInfoTest, ThePlatformSetStartsWhatTheRegistryNames) {
  const auto program = Place(scratch_.path() / L"tool" / L"msinfo32.exe");
  ASSERT_TRUE(place1_.SetA(Utf8(program) + '\0'));
  const PlatformServices platform = MakePlatformServices();
  EXPECT_TRUE(StartSysInfo(*platform.registry, *platform.files, *platform.programStarter,
                           platform.ownSysInfo));
  ExpectStarted(program);
}

TEST_F(StartSysInfoTest, PlaceTwoStartsTheProgramInTheFolderItHolds) {
  // Place 2 holds a folder, not a program: the search itself has to add MSINFO32.EXE to it.
  const auto folder = scratch_.path() / L"Microsoft Shared\\MSInfo";
  const auto program = Place(folder / L"MSINFO32.EXE");
  ASSERT_TRUE(place2_.SetA(Utf8(folder) + '\0'));
  EXPECT_TRUE(Run());
  ExpectStarted(program);
}

// The text is 3 + 1021 = 1024 characters, 1025 bytes with its NUL. The search must then go on to
// place 2, just as if place 1 were empty.
TEST_F(StartSysInfoTest, PlaceOneTooLongCountsAsAbsent) {
  // 1024 characters and a NUL do not fit the 1024-byte buffer.
  ASSERT_TRUE(place1_.SetA("C:\\" + std::string(1021, 'x') + '\0'));
  const auto program = Place(scratch_.path() / L"MSINFO32.EXE");
  ASSERT_TRUE(place2_.SetA(Utf8(scratch_.path()) + '\0'));
  EXPECT_TRUE(Run());
  ExpectStarted(program);
}

TEST_F(StartSysInfoTest, PlaceTwoFolderOutsideAsciiIsFound) {
  if (GetACP() == CP_UTF8) GTEST_SKIP() << "the code page is UTF-8";
  const auto folder = scratch_.path() / L"Outils \u00e9";
  const auto program = Place(folder / L"MSINFO32.EXE");
  // Stored as wide text, so the é does not depend on how the 8-bit call would read its UTF-8
  // bytes.
  ASSERT_TRUE(place2_.SetWide(folder.native()));
  EXPECT_TRUE(Run());
  ExpectStarted(program);
}

TEST_F(StartSysInfoTest, FailuresStartNothingAndSaySo) {
  const auto missing = Utf8(scratch_.path() / L"missing.exe");
  // Found only when the search wrongly goes on past a place 1 that cannot start.
  const auto fallback = scratch_.path() / L"fallback";
  Place(fallback / L"MSINFO32.EXE");
  const auto emptyFolder = Utf8(scratch_.path());  // no MSINFO32.EXE in it
  struct Case {
    const char* name;
    std::optional<std::string> place1;
    std::optional<std::string> place2;
  };
  // The last case has a working program in place 2, so going on to it would make Run() return true
  // and fail the test.
  const Case cases[] = {
      {"neither place", std::nullopt, std::nullopt},
      {"place 2 without the program", std::nullopt, emptyFolder + '\0'},
      {"place 1 cannot start", missing + '\0', Utf8(fallback) + '\0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These lie over the fixture's own overrides, which have already emptied both places. Each
    // round therefore starts empty, and its values are gone before the next; a place given as
    // nullopt stays absent.
    ValueOverride place1{L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", L"PATH"};
    ValueOverride place2{L"SOFTWARE\\Microsoft\\Shared Tools Location", L"MSINFO"};
    if (c.place1) {
      ASSERT_TRUE(place1.SetA(*c.place1));
    }
    if (c.place2) {
      ASSERT_TRUE(place2.SetA(*c.place2));
    }
    EXPECT_FALSE(Run());
  }
}

}  // namespace
}  // namespace tollory
