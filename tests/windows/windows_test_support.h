#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tollory::testing {

// A name no other test process uses at the same time: the process id and the running test.
std::wstring UniqueName();

// The UTF-8 text of a path, the form the program's interfaces take.
std::string Utf8(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(const std::string& text);

// The small program the build makes to be started by the tests; it lies beside this one.
std::filesystem::path StartMarkerProgram();

// What the start marker wrote about how it was started.
struct StartRecord {
  std::string module;
  std::string command;
  std::string show;
};
// Waits for the start marker's record (a started process runs on its own time); nothing when
// none came within half a minute.
std::optional<StartRecord> WaitForStartRecord(const std::filesystem::path& file);
// Points the start marker of the next start at `file`, so each test waits for its own record.
void RecordStartsIn(const std::filesystem::path& file);

// Stores a text value through the wide call, with its terminating NUL.
bool SetWideText(HKEY key, const wchar_t* name, std::wstring_view text);

// A registry key of the test's own under `root`, deleted with its subkeys at the end.
class TestKey {
 public:
  TestKey(HKEY root, std::wstring_view parent);
  ~TestKey();
  TestKey(const TestKey&) = delete;
  TestKey& operator=(const TestKey&) = delete;

  bool created() const { return handle_ != nullptr; }
  HKEY handle() const { return handle_; }
  // The key's path under its root, in UTF-8.
  std::string path() const { return Utf8(std::filesystem::path(path_)); }
  // Stores raw bytes through the 8-bit call, exactly as given (a NUL only if `bytes` has one).
  bool SetA(const std::string& name, DWORD type, std::string_view bytes);

 private:
  HKEY root_;
  std::wstring path_;
  HKEY handle_ = nullptr;
};

}  // namespace tollory::testing
