#include "host/win/registry_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/windows/windows_test_support.h"

namespace tollory {
namespace {

using testing::TestKey;

struct Root {
  const char* name;
  HKEY handle;
  Registry::Key key;  // as the program passes it
};

std::string RootName(const ::testing::TestParamInfo<Root>& info) { return info.param.name; }

void PrintTo(const Root& root, std::ostream* out) { *out << root.name; }

// The bytes of a literal, NULs written into it included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

// Asked of Windows directly, so a fault in our conversion cannot skip the tests that find it.
bool CodePageHolds(const wchar_t* text) {
  BOOL usedStandIn = FALSE;
  char converted[16];
  return GetACP() != CP_UTF8 &&
         WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, converted, sizeof converted,
                             nullptr, &usedStandIn) > 0 &&
         !usedStandIn;
}

std::string Text(const std::vector<unsigned char>& data) {
  return std::string(data.begin(), data.end());
}

// The same reads under both roots the program may be given, each passed as its 32-bit number.
class RegistryRootTest : public ::testing::TestWithParam<Root> {
 protected:
  RegistryRootTest() : key_(GetParam().handle, L"Software") {}
  void SetUp() override {
    if (!key_.created()) GTEST_SKIP() << "no right to write under " << GetParam().name;
  }
  Registry::Key OpenTestKey() {
    Registry::Key opened = 0;
    EXPECT_TRUE(registry_.Open(GetParam().key, key_.path(), opened));
    return opened;
  }

  TestKey key_;
  Win32Registry registry_;
};

TEST_P(RegistryRootTest, ReadsValuesThatFitTheBuffer) {
  const std::string a1023(1023, 'a');
  struct Case {
    const char* name;
    DWORD type;
    std::string stored;
    std::size_t capacity;
    std::optional<std::string> read;  // nothing: the read fails
  };
  // The 8-bit call adds the NUL a stored text lacks, and wants room for it.
  const Case cases[] = {
      {"with NUL", REG_SZ, Bytes("C:\\Tools\\run.exe\0"), 1024, Bytes("C:\\Tools\\run.exe\0")},
      {"without NUL", REG_SZ, "C:\\Tools\\run.exe", 1024, Bytes("C:\\Tools\\run.exe\0")},
      {"empty", REG_SZ, Bytes("\0"), 1024, Bytes("\0")},
      {"1024 bytes with NUL", REG_SZ, a1023 + '\0', 1024, a1023 + '\0'},
      {"1024 bytes without NUL", REG_SZ, a1023 + 'a', 1024, std::nullopt},
      {"1025 bytes", REG_SZ, a1023 + 'a' + '\0', 1024, std::nullopt},
      {"number", REG_DWORD, Bytes("\x78\x56\x34\x12"), 1024, Bytes("\x78\x56\x34\x12")},
      {"just fits a small buffer", REG_SZ, Bytes("abc\0"), 4, Bytes("abc\0")},
      {"too long for a small buffer", REG_SZ, Bytes("abcd\0"), 4, std::nullopt},
  };
  for (const Case& c : cases) ASSERT_TRUE(key_.SetA(c.name, c.type, c.stored)) << c.name;

  const Registry::Key opened = OpenTestKey();
  for (const Case& c : cases) {
    std::vector<unsigned char> data{'o', 'l', 'd'};
    std::uint32_t type = 99;
    EXPECT_EQ(registry_.Query(opened, c.name, c.capacity, data, type), c.read.has_value())
        << c.name;
    if (c.read) {
      EXPECT_EQ(Text(data), *c.read) << c.name;
      EXPECT_EQ(type, c.type) << c.name;
    }
  }
  registry_.Close(opened);
}

TEST_P(RegistryRootTest, MissingKeysAndValues) {
  Registry::Key opened = 7;
  EXPECT_FALSE(registry_.Open(GetParam().key, key_.path() + "\\missing", opened));
  EXPECT_EQ(opened, 0u);

  opened = OpenTestKey();
  std::vector<unsigned char> data;
  std::uint32_t type = 0;
  EXPECT_FALSE(registry_.Query(opened, "missing", 1024, data, type));
  registry_.Close(opened);
}

TEST_P(RegistryRootTest, ClosedKeyCannotBeRead) {
  ASSERT_TRUE(key_.SetA("PATH", REG_SZ, Bytes("x\0")));
  const Registry::Key opened = OpenTestKey();
  std::vector<unsigned char> data;
  std::uint32_t type = 0;
  ASSERT_TRUE(registry_.Query(opened, "PATH", 1024, data, type));
  registry_.Close(opened);
  EXPECT_FALSE(registry_.Query(opened, "PATH", 1024, data, type));
}

INSTANTIATE_TEST_SUITE_P(
    Roots, RegistryRootTest,
    ::testing::Values(Root{"CurrentUser", HKEY_CURRENT_USER, Win32Registry::kCurrentUser},
                      Root{"LocalMachine", HKEY_LOCAL_MACHINE, Registry::kLocalMachine}),
    RootName);

// Names and texts cross the 8-bit calls in the active code page; these need one that holds
// the Western European letters used here (the code page of a default Wine or Windows setup).
class RegistryCodePageTest : public ::testing::Test {
 protected:
  RegistryCodePageTest() : key_(HKEY_CURRENT_USER, L"Software") {}
  void SetUp() override {
    ASSERT_TRUE(key_.created());
    if (!CodePageHolds(L"\u00e4\u00e9\u00f6\u00df")) {
      GTEST_SKIP() << "code page " << GetACP() << " lacks these letters";
    }
  }

  TestKey key_;
  Win32Registry registry_;
};

TEST_F(RegistryCodePageTest, NamesAndTextsAreUtf8) {
  HKEY child = nullptr;
  ASSERT_EQ(RegCreateKeyExW(key_.handle(), L"K\u00e4se", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &child, nullptr),
            ERROR_SUCCESS);
  ASSERT_TRUE(testing::SetWideText(child, L"Gr\u00f6\u00df", L"C:\\Caf\u00e9\\run.exe"));
  RegCloseKey(child);

  Registry::Key opened = 0;
  ASSERT_TRUE(registry_.Open(Win32Registry::kCurrentUser, key_.path() + "\\K\xC3\xA4se", opened));
  std::vector<unsigned char> data;
  std::uint32_t type = 0;
  ASSERT_TRUE(registry_.Query(opened, "Gr\xC3\xB6\xC3\x9F", 1024, data, type));
  EXPECT_EQ(Text(data), Bytes("C:\\Caf\xC3\xA9\\run.exe\0"));
  registry_.Close(opened);
}

TEST_F(RegistryCodePageTest, BufferLimitHoldsForTheUtf8Text) {
  // Letters é and a NUL: one byte each in the code page, but é takes two in UTF-8.
  ASSERT_TRUE(testing::SetWideText(key_.handle(), L"Fits", std::wstring(511, L'\u00e9')));
  ASSERT_TRUE(
      testing::SetWideText(key_.handle(), L"Too long in UTF-8", std::wstring(512, L'\u00e9')));
  Registry::Key opened = 0;
  ASSERT_TRUE(registry_.Open(Win32Registry::kCurrentUser, key_.path(), opened));
  std::vector<unsigned char> data;
  std::uint32_t type = 0;
  ASSERT_TRUE(registry_.Query(opened, "Fits", 1024, data, type));
  std::string expected;
  for (int i = 0; i < 511; ++i) expected += "\xC3\xA9";
  EXPECT_EQ(Text(data), expected + '\0');
  EXPECT_FALSE(registry_.Query(opened, "Too long in UTF-8", 1024, data, type));
  registry_.Close(opened);
}

TEST_F(RegistryCodePageTest, NameOutsideTheCodePageOpensNothing) {
  const std::string japanese = "\xE8\xAA\x9E";  // 語
  if (CodePageHolds(L"\u8a9e") || GetACP() == CP_UTF8) {
    GTEST_SKIP() << "code page " << GetACP() << " holds it";
  }
  // What a lossy conversion would turn the name into.
  HKEY lookAlike = nullptr;
  ASSERT_EQ(RegCreateKeyExW(key_.handle(), L"x?", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &lookAlike, nullptr),
            ERROR_SUCCESS);
  ASSERT_TRUE(key_.SetA("v?", REG_SZ, Bytes("x\0")));
  RegCloseKey(lookAlike);

  Registry::Key opened = 0;
  EXPECT_FALSE(registry_.Open(Win32Registry::kCurrentUser, key_.path() + "\\x" + japanese, opened));
  ASSERT_TRUE(registry_.Open(Win32Registry::kCurrentUser, key_.path(), opened));
  std::vector<unsigned char> data;
  std::uint32_t type = 0;
  EXPECT_FALSE(registry_.Query(opened, "v" + japanese, 1024, data, type));
  registry_.Close(opened);
}

TEST(RegistryNamesTest, NulInsideANameOpensNothing) {
  TestKey key(HKEY_CURRENT_USER, L"Software");
  ASSERT_TRUE(key.created());
  Win32Registry registry;
  Registry::Key opened = 0;
  // Cut at the NUL, this would name the test key itself.
  EXPECT_FALSE(registry.Open(Win32Registry::kCurrentUser, key.path() + Bytes("\0\\other"), opened));
}

}  // namespace
}  // namespace tollory
