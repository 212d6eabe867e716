#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/field_reader.h"

namespace tollory {
namespace {

struct ReadField {
  std::string text;
  bool quoted;
  bool closed;
  int line;
  friend bool operator==(const ReadField&, const ReadField&) = default;
  friend std::ostream& operator<<(std::ostream& os, const ReadField& f) {
    return os << "{\"" << f.text << "\", " << (f.quoted ? "quoted" : "plain")
              << (f.closed ? "" : ", unclosed") << ", line " << f.line << "}";
  }
};

// The fields after a first, filler field that ends with a comma after `fillerLength` bytes.
std::vector<ReadField> FieldsAfterFiller(std::size_t fillerLength, const std::string& tail) {
  std::istringstream in(std::string(fillerLength - 1, 'a') + "," + tail);
  FieldReader reader(in);
  Field field;
  std::vector<ReadField> fields;
  if (!reader.Next(field)) return fields;
  while (reader.Next(field)) fields.push_back({field.text, field.quoted, field.closed, field.line});
  return fields;
}

// The reader takes its input in 64 KiB blocks and reads most fields straight out of a block;
// where a block happens to end must not change what it reads, for any field form.
TEST(FieldReaderBlocksTest, BlockEndsChangeNothing) {
  constexpr std::size_t kBlock = 64 * 1024;
  const std::string tails[] = {
      "plain,next\r\n", "blanks after \t,x",    "\"quoted\",x",   "\"quo\r\nted\"junk,x",
      "\"cr\ronly\",x", "\"ends with cr\r\",x", "\"q\" \r\nx",    "a\rb\nc\r\n\r\nd",
      ",,\r\n,",        " \t \r\n  \r\n x",     "\"never closed", "last\r",
      "\"a\"\r",        "\"\",\"\"\r\n\"\"",    "trailing \t"};
  for (const std::string& tail : tails) {
    const auto expected = FieldsAfterFiller(2, tail);
    for (std::size_t end = kBlock - 12; end <= kBlock + 2; ++end) {
      EXPECT_EQ(FieldsAfterFiller(end, tail), expected)
          << "tail \"" << tail << "\" placed at " << end;
    }
  }
}

}  // namespace
}  // namespace tollory
