/*
 * Gives each Windows test names and registry keys of its own, and passes a start record from a
 * helper program back to the test. RecordStartsIn puts the file's path in this process's
 * environment, which a child inherits by default when it is created, so it has to run before the
 * start; WaitForStartRecord then polls for that file. TestKey builds its path from UniqueName and
 * holds the open key until its destructor removes it.
 */
#include "tests/windows/windows_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/path_text.h"
#include "host/win/code_page.h"

namespace tollory::testing {

std::wstring UniqueName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                     : std::string("outside-a-test");
  for (char& c : test) {
    // Parameterized tests have slashes in their names: "Sizes/Shop.Opens/0" becomes
    // "Sizes-Shop.Opens-0". A backslash left in would split a registry path into nested keys, and
    // ~TestKey would take the wrong one for the parent.
    if (c == '/' || c == '\\') c = '-';
  }
  return std::to_wstring(GetCurrentProcessId()) + L"-" + Utf8ToWide(test).value_or(L"test");
}

std::string Utf8(const std::filesystem::path& path) { return PathText(path); }

std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(Utf8ToWide(text).value_or(std::wstring()));
}

std::filesystem::path StartMarkerProgram() {
  std::wstring self(32768, L'\0');
  // The call returns the length without the NUL, so this trims the buffer to the path itself.
  self.resize(GetModuleFileNameW(nullptr, self.data(), 32768));
  return std::filesystem::path(self).parent_path() / L"tollory_start_marker.exe";
}

void RecordStartsIn(const std::filesystem::path& file) {
  SetEnvironmentVariableW(L"TOLLORY_START_RECORD", file.c_str());
}

std::optional<StartRecord> WaitForStartRecord(const std::filesystem::path& file) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() > giveUp) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream in(file, std::ios::binary);
  StartRecord record;
  std::string line;
  while (std::getline(in, line)) {
    // Splits at the first '=' only, so "command=a.exe x=1" keeps "a.exe x=1" as its value.
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (name == "module") record.module = value;
    if (name == "command") record.command = value;
    if (name == "show") record.show = value;
  }
  return record;
}

bool SetWideText(HKEY key, const wchar_t* name, std::wstring_view text) {
  // A view need not end in a NUL, so the copy supplies one. The size is in bytes: "abc" is stored
  // as (3 + 1) * 2 = 8.
  const std::wstring stored(text);
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(stored.c_str()),
                        static_cast<DWORD>((stored.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

TestKey::TestKey(HKEY root, std::wstring_view parent)
    : root_(root), path_(std::wstring(parent) + L"\\Tollory Tests\\" + UniqueName()) {
  // Process ids are reused, so a run that ended early may have left a key of this very name.
  RegDeleteTreeW(root_, path_.c_str());
  if (RegCreateKeyExW(root_, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle_,
                      nullptr) != ERROR_SUCCESS) {
    handle_ = nullptr;
  }
}

TestKey::~TestKey() {
  if (handle_ == nullptr) return;
  RegCloseKey(handle_);
  RegDeleteTreeW(root_, path_.c_str());
  // The parent "Tollory Tests" goes too once no other test process has a key in it.
  const std::wstring parent = path_.substr(0, path_.rfind(L'\\'));
  // RegDeleteKeyW refuses a key that still has subkeys, which is what protects the other
  // processes' keys.
  RegDeleteKeyW(root_, parent.c_str());
}

bool TestKey::SetA(const std::string& name, DWORD type, std::string_view bytes) {
  return RegSetValueExA(handle_, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                        static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

}  // namespace tollory::testing
