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
  int line;
  friend bool operator==(const ReadField&, const ReadField&) = default;
  friend std::ostream& operator<<(std::ostream& os, const ReadField& f) {
    return os << "{\"" << f.text << "\", " << (f.quoted ? "quoted" : "plain") << ", line " << f.line
              << "}";
  }
};

std::vector<ReadField> ReadAll(const std::string& bytes) {
  std::istringstream in(bytes);
  FieldReader reader(in);
  std::vector<ReadField> fields;
  Field field;
  while (reader.Next(field)) fields.push_back({field.text, field.quoted, field.line});
  return fields;
}

struct SyntaxCase {
  const char* name;
  std::string bytes;
  std::vector<ReadField> expected;
};

class FieldSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(FieldSyntax, Reads) { EXPECT_EQ(ReadAll(GetParam().bytes), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldSyntax,
    ::testing::Values(SyntaxCase{"record_on_one_line",
                                 "\"Nike\",1,2\r\n",
                                 {{"Nike", true, 1}, {"1", false, 1}, {"2", false, 1}}},
                      SyntaxCase{"line_end_separates_like_a_comma",
                                 "Nike\r\n1\r\n2",
                                 {{"Nike", false, 1}, {"1", false, 2}, {"2", false, 3}}},
                      SyntaxCase{"leading_blanks_skipped_trailing_dropped",
                                 " \t a b \t,c",
                                 {{"a b", false, 1}, {"c", false, 1}}},
                      SyntaxCase{"quoted_keeps_commas_and_blanks",
                                 "\" a, b \",x",
                                 {{" a, b ", true, 1}, {"x", false, 1}}},
                      SyntaxCase{"text_after_closing_quote_ignored",
                                 "\"ab\"cd,e\r\nf",
                                 {{"ab", true, 1}, {"e", false, 1}, {"f", false, 2}}},
                      SyntaxCase{"lone_lf_and_lone_cr_end_lines",
                                 "a\nb\rc",
                                 {{"a", false, 1}, {"b", false, 2}, {"c", false, 3}}},
                      SyntaxCase{"blank_lines_hold_no_field",
                                 "a\r\n\r\n   \r\n\tb\r\n\r\n",
                                 {{"a", false, 1}, {"b", false, 4}}},
                      SyntaxCase{"final_comma_opens_no_field",
                                 "a,\r\nb, \r\n",
                                 {{"a", false, 1}, {"b", false, 2}}},
                      SyntaxCase{"empty_fields_between_commas",
                                 "a,,b",
                                 {{"a", false, 1}, {"", false, 1}, {"b", false, 1}}},
                      SyntaxCase{"byte_order_mark_skipped",
                                 "\xEF\xBB\xBFNike,1",
                                 {{"Nike", false, 1}, {"1", false, 1}}},
                      SyntaxCase{"byte_order_mark_only_at_start",
                                 "a,\xEF\xBB\xBF"
                                 "b",
                                 {{"a", false, 1},
                                  {"\xEF\xBB\xBF"
                                   "b",
                                   false, 1}}},
                      SyntaxCase{"quoted_line_end_is_part_of_value",
                                 "\"a\r\nb\",c",
                                 {{"a\r\nb", true, 1}, {"c", false, 2}}},
                      SyntaxCase{"empty_input", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldReaderTest, UnclosedQuoteIsReported) {
  std::istringstream in("a,\"open to the end");
  FieldReader reader(in);
  Field field;
  ASSERT_TRUE(reader.Next(field));
  ASSERT_TRUE(reader.Next(field));
  EXPECT_FALSE(field.closed);
  EXPECT_EQ(field.text, "open to the end");
  EXPECT_FALSE(reader.Next(field));
}

TEST(FieldReaderTest, OverlongFieldIsCutAndFlagged) {
  std::istringstream in(std::string(FieldReader::kMaxFieldLength + 10, 'x') + ",y");
  FieldReader reader(in);
  Field field;
  ASSERT_TRUE(reader.Next(field));
  EXPECT_TRUE(field.tooLong);
  EXPECT_EQ(field.text.size(), FieldReader::kMaxFieldLength);
  ASSERT_TRUE(reader.Next(field));
  EXPECT_EQ(field.text, "y");
  EXPECT_FALSE(field.tooLong);
}

TEST(FieldReaderTest, FieldsAcrossBufferBoundaries) {
  // Many records so that fields and CR LF pairs straddle the reader's internal buffer.
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "\"Nike\",1,22,333\r\n";
  std::istringstream in(bytes);
  FieldReader reader(in);
  Field field;
  int count = 0;
  while (reader.Next(field)) {
    const char* expected[] = {"Nike", "1", "22", "333"};
    ASSERT_EQ(field.text, expected[count % 4]) << "field " << count;
    ASSERT_EQ(field.line, count / 4 + 1);
    ++count;
  }
  EXPECT_EQ(count, 80000);
}

}  // namespace
}  // namespace tollory
