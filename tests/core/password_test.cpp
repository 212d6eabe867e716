#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/byte_source.h"
#include "core/data_file_error.h"
#include "core/password.h"

namespace tollory {
namespace {

StoredPassword Stored(const std::string& bytes) {
  StringBytes in(bytes);
  return ReadStoredPassword(in, "Password.txt");
}

TEST(PasswordTest, MatchesAsTheStoredFieldReads) {
  struct Case {
    const char* file;
    const char* typed;
    bool matches;
  };
  const Case cases[] = {
      {"\"Secret\"\r\n", "Secret", true},
      {"\"Secret\"\r\n", "secret", false},
      {"Secret, ignored\r\nmore", "Secret", true},
      {"\"007\"", "007", true},
      {"\"007\"", "7", false},
      {"007", "7", true},
      {"007", "007", false},
      {"7.50", "7.5", true},
      {"7.50", "7.50", false},
      {"-0", "0", true},
      {"Text1", "Text1", true},
      {"  pass word  ", "pass word", true},
      {"1e400", "1e400", true},
      {"1e400", "inf", false},
      // The empty password, and one of blanks, are passwords like any other.
      {"\"\"", "", true},
      {"\"\"", "x", false},
      {"\"\"\r\nSecret", "Secret", false},
      {"\"   \"", "   ", true},
      {"\"   \"", "", false},
      {",Secret", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PasswordMatches(c.typed, Stored(c.file), "."), c.matches)
        << c.file << " vs " << c.typed;
  }
}

// A number whose plain form would not give back the digits written stands as it is written;
// every other number is compared in its plain form.
TEST(PasswordTest, StoredNumbersKeepTheirDigits) {
  struct Case {
    const char* file;
    const char* typed;
    bool matches;
  };
  const Case cases[] = {
      {"99999999999999999999", "99999999999999999999", true},
      {"99999999999999999999", "1E+20", false},
      {"12345678901234567", "12345678901234567", true},
      {"12345678901234567", "1.23456789012346E+16", false},
      {"0.1234567890123456", "0.1234567890123456", true},
      {"1e-400", "1e-400", true},
      {"1e-400", "0", false},
      {"123456789012345", "123456789012345", true},
      {"100000000000000000000", "1E+20", true},
      {"0012345678901234500", "1.23456789012345E+16", true},
      {"007", "7", true},
      {"007", "007", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PasswordMatches(c.typed, Stored(c.file), "."), c.matches)
        << c.file << " vs " << c.typed;
  }
}

// Passwords saved by Windows editors: "Unicode" (UTF-16 with a mark), and the code page.
TEST(PasswordTest, ReadsTheEncodingsEditorsSave) {
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"utf16_little_endian", std::string("\xFF\xFE\"\0K\0\xE9\0\"\0\r\0\n\0", 14)},
      {"utf16_big_endian", std::string("\xFE\xFF\0\"\0K\0\xE9\0\"", 10)},
      {"windows_1252", "\"K\xE9\"\r\n"},
      {"utf8", "\"K\xC3\xA9\"\r\n"},
      {"utf8_with_mark", "\xEF\xBB\xBF\"K\xC3\xA9\""},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PasswordMatches("K\xC3\xA9", Stored(c.file), ".")) << c.name;
    EXPECT_FALSE(PasswordMatches("K\xE9", Stored(c.file), ".")) << c.name;
  }
}

TEST(PasswordTest, UnusableFilesNeverMatch) {
  for (const char* bytes : {"", "\r\n  \r\n", "\"open"}) {
    EXPECT_THROW(Stored(bytes), DataFileError) << bytes;
  }
  EXPECT_THROW(Stored(std::string(5000, 'a')), DataFileError);
  // Line ends without end before any field: reading stops at the file's limit.
  EXPECT_THROW(Stored(std::string((1 << 20) + 1, '\n') + "late"), DataFileError);
  EXPECT_NO_THROW(Stored(std::string((1 << 20) - 5, '\n') + "late"));
  EXPECT_THROW(ReadStoredPassword("/nonexistent/Password.txt"), DataFileError);
}

// Line ends without end, as a file that never stops growing gives them; they can go back to
// their start, as a file can.
class EndlessLineEnds final : public ByteSource {
 public:
  EndlessLineEnds() { std::fill(std::begin(block_), std::end(block_), '\n'); }

 private:
  bool Fill() override {
    Hold(std::begin(block_), std::end(block_));
    return true;
  }
  bool Restart() override { return true; }

  char block_[4096];
};

TEST(PasswordTest, EndlessInputStopsAtTheLimit) {
  EndlessLineEnds in;
  try {
    ReadStoredPassword(in, "Password.txt");
    ADD_FAILURE() << "a password was read from endless line ends";
  } catch (const DataFileError& error) {
    EXPECT_NE(error.problem().find("within its first 1 MiB"), std::string::npos) << error.what();
  }
}

// The plain form of a stored number: the locale's decimal separator, no trailing zeros, and
// "E+nn" / "E-nn" beyond 15 digits.
TEST(PasswordTest, StoredNumbersInTheirPlainForm) {
  struct Case {
    const char* file;
    const char* decimalSeparator;
    const char* typed;
  };
  const Case cases[] = {
      {"7.50", ",", "7,5"},   {"-12.250", ",", "-12,25"},  {"+7", ".", "7"},
      {"1e20", ".", "1E+20"}, {"0.0000001", ".", "1E-07"}, {"1.5e3", ".", "1500"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PasswordMatches(c.typed, Stored(c.file), c.decimalSeparator))
        << c.file << " vs " << c.typed;
    EXPECT_FALSE(PasswordMatches(c.file, Stored(c.file), c.decimalSeparator)) << c.file;
  }
}

}  // namespace
}  // namespace tollory
