#include <gtest/gtest.h>

#include <string>

#include "core/file_text.h"

namespace tollory {
namespace {

// Whatever a file holds, its text in a message stays on one line, whole, and inert.
TEST(FileTextTest, QuotedOnOneLineWithControlCharactersEscaped) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"Nike", "\"Nike\""},
      {"Caf\xC3\xA9 \xE4\xB8\x80", "\"Caf\xC3\xA9 \xE4\xB8\x80\""},
      {"a\r\nb\tc", "\"a\\x0D\\x0Ab\\x09c\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"\x1B]0;title\x07\x7F", "\"\\x1B]0;title\\x07\\x7F\""},
      // C1 controls, which some terminals obey as escapes: U+009B is CSI.
      {"x\xC2\x9B"
       "2J\xC2\x80\xC2\xA0",
       "\"x\\xC2\\x9B2J\\xC2\\x80\xC2\xA0\""},
      {std::string(40, 'a'), "\"" + std::string(40, 'a') + "\""},
      {std::string(41, 'a'), "\"" + std::string(40, 'a') + "...\""},
      {std::string(40, 'a') + "\xC3\xA9", "\"" + std::string(40, 'a') + "...\""},
      {std::string(39, 'a') + "\xC3\xA9", "\"" + std::string(39, 'a') + "\xC3\xA9\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedFromFile(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace tollory
