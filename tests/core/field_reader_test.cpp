#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/byte_source.h"
#include "core/field_reader.h"

namespace tollory {
namespace {

struct ReadField {
  std::string text;
  bool quoted;
  int line;
  int column;
  friend bool operator==(const ReadField&, const ReadField&) = default;
  friend std::ostream& operator<<(std::ostream& os, const ReadField& f) {
    return os << "{\"" << f.text << "\", " << (f.quoted ? "quoted" : "plain") << ", " << f.line
              << ":" << f.column << "}";
  }
};
using Record = std::vector<ReadField>;

// The records of `size` fields in the bytes; the last one may be cut short.
std::vector<Record> ReadRecords(const std::string& bytes, int size = 3) {
  StringBytes in(bytes);
  FieldReader reader(in);
  std::vector<Record> records;
  Field field;
  while (reader.FirstField(field)) {
    Record record{{field.text, field.quoted, field.line, field.column}};
    while (static_cast<int>(record.size()) < size && reader.NextField(field))
      record.push_back({field.text, field.quoted, field.line, field.column});
    records.push_back(record);
    if (static_cast<int>(record.size()) < size) break;
  }
  return records;
}

struct SyntaxCase {
  const char* name;
  std::string bytes;
  std::vector<Record> expected;
};

class FieldSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(FieldSyntax, Reads) { EXPECT_EQ(ReadRecords(GetParam().bytes), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldSyntax,
    ::testing::Values(
        SyntaxCase{"record_on_one_line",
                   "\"Nike\",1,2\r\n",
                   {{{"Nike", true, 1, 1}, {"1", false, 1, 8}, {"2", false, 1, 10}}}},
        SyntaxCase{"record_over_three_lines",
                   "Nike\r\n1\r\n2\r\nReebok,3,4",
                   {{{"Nike", false, 1, 1}, {"1", false, 2, 1}, {"2", false, 3, 1}},
                    {{"Reebok", false, 4, 1}, {"3", false, 4, 8}, {"4", false, 4, 10}}}},
        SyntaxCase{"comma_before_line_end_ends_an_empty_field",
                   "Nike,1,\r\nReebok,2,3\r\n",
                   {{{"Nike", false, 1, 1}, {"1", false, 1, 6}, {"", false, 1, 8}},
                    {{"Reebok", false, 2, 1}, {"2", false, 2, 8}, {"3", false, 2, 10}}}},
        SyntaxCase{"blank_line_inside_a_record_is_an_empty_field",
                   "Nike,1\r\n \t\r\nReebok,2,3",
                   {{{"Nike", false, 1, 1}, {"1", false, 1, 6}, {"", false, 2, 9}},
                    {{"Reebok", false, 3, 1}, {"2", false, 3, 8}, {"3", false, 3, 10}}}},
        SyntaxCase{"blank_lines_where_a_record_begins_are_skipped",
                   "\r\n  \r\na,b,c\r\n\r\n\t\r\nd,e,f\r\n\r\n",
                   {{{"a", false, 3, 1}, {"b", false, 3, 3}, {"c", false, 3, 5}},
                    {{"d", false, 6, 1}, {"e", false, 6, 3}, {"f", false, 6, 5}}}},
        SyntaxCase{"comma_after_a_whole_record_opens_no_field",
                   "a,b,c, \r\nd,e,f,",
                   {{{"a", false, 1, 1}, {"b", false, 1, 3}, {"c", false, 1, 5}},
                    {{"d", false, 2, 1}, {"e", false, 2, 3}, {"f", false, 2, 5}}}},
        SyntaxCase{"comma_at_the_end_of_the_input_ends_an_empty_field",
                   "a,b,",
                   {{{"a", false, 1, 1}, {"b", false, 1, 3}, {"", false, 1, 5}}}},
        SyntaxCase{
            "record_cut_short_by_the_end", "a,b", {{{"a", false, 1, 1}, {"b", false, 1, 3}}}},
        SyntaxCase{"empty_fields_between_commas",
                   ",,b",
                   {{{"", false, 1, 1}, {"", false, 1, 2}, {"b", false, 1, 3}}}},
        SyntaxCase{"leading_blanks_skipped_trailing_dropped",
                   " \t a b \t,c,d",
                   {{{"a b", false, 1, 10}, {"c", false, 1, 18}, {"d", false, 1, 20}}}},
        SyntaxCase{"quoted_keeps_commas_and_blanks",
                   "\" a, b \",x,\"\"",
                   {{{" a, b ", true, 1, 1}, {"x", false, 1, 10}, {"", true, 1, 12}}}},
        SyntaxCase{"text_after_closing_quote_dropped",
                   "\"ab\"cd,e\r\nf",
                   {{{"ab", true, 1, 1}, {"e", false, 1, 8}, {"f", false, 2, 1}}}},
        SyntaxCase{"quoted_line_end_is_part_of_the_value",
                   "\"a\r\nb\",c,d",
                   {{{"a\r\nb", true, 1, 1}, {"c", false, 2, 4}, {"d", false, 2, 6}}}},
        SyntaxCase{"lone_lf_and_lone_cr_end_lines",
                   "a\nb\rc",
                   {{{"a", false, 1, 1}, {"b", false, 2, 1}, {"c", false, 3, 1}}}},
        SyntaxCase{"columns_count_characters",
                   "\"\xC3\xA9t\xC3\xA9\",1,2",
                   {{{"\xC3\xA9t\xC3\xA9", true, 1, 1}, {"1", false, 1, 7}, {"2", false, 1, 9}}}},
        // As gcc counts them: tab stops of 8, wide letters two columns, combining marks none.
        SyntaxCase{"columns_are_display_columns",
                   "\tNike,\xE4\xB8\x80\xE4\xB8\x80,e\xCC\x81\r\na\tb,c,\t\t\"d\"",
                   {{{"Nike", false, 1, 9},
                     {"\xE4\xB8\x80\xE4\xB8\x80", false, 1, 14},
                     {"e\xCC\x81", false, 1, 19}},
                    {{"a\tb", false, 2, 1}, {"c", false, 2, 11}, {"d", true, 2, 25}}}},
        SyntaxCase{"byte_order_mark_skipped",
                   "\xEF\xBB\xBFNike,1,2",
                   {{{"Nike", false, 1, 1}, {"1", false, 1, 6}, {"2", false, 1, 8}}}},
        SyntaxCase{"byte_order_mark_only_at_the_start",
                   "a,\xEF\xBB\xBF"
                   "b,c",
                   {{{"a", false, 1, 1},
                     {"\xEF\xBB\xBF"
                      "b",
                      false, 1, 3},
                     {"c", false, 1, 5}}}},
        SyntaxCase{"empty_input", "", {}}, SyntaxCase{"blanks_only", " \r\n\t\r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first field of the bytes, as UTF-8.
std::string FirstText(const std::string& bytes) {
  StringBytes in(bytes);
  FieldReader reader(in);
  Field field;
  return reader.FirstField(field) ? field.text : "<none>";
}

std::string Utf16(const std::u16string& text, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

TEST(FieldReaderTest, ReadsTheEncodingsEditorsSave) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"utf16_little_endian", Utf16(u"\"Caf\u00e9\",1", true), "Caf\xC3\xA9"},
      {"utf16_big_endian", Utf16(u"Caf\u00e9,1", false), "Caf\xC3\xA9"},
      {"utf16_surrogate_pair", Utf16(u"\U0001F45F,1", true), "\xF0\x9F\x91\x9F"},
      {"utf16_lone_surrogate",
       Utf16(u"a\xD800"
             u"b",
             true),
       "a\xEF\xBF\xBD"
       "b"},
      {"utf16_odd_last_byte", Utf16(u"ab", true) + "c", "ab\xEF\xBF\xBD"},
      {"utf8_without_mark", "Caf\xC3\xA9,1", "Caf\xC3\xA9"},
      {"windows_1252", "Caf\xE9,1", "Caf\xC3\xA9"},
      {"windows_1252_high_range", "\x80\x9F\xFF", "\xE2\x82\xAC\xC5\xB8\xC3\xBF"},
      {"overlong_utf8_is_not_utf8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"utf8_cut_at_the_end_is_not_utf8", "a\xC3", "a\xC3\x83"},
      // A byte that is not UTF-8 in the part that decides makes the whole file Windows-1252;
      // a sequence that the part cuts off still counts as UTF-8.
      {"windows_1252_found_in_the_guess",
       "\xC3\xA9\n" + std::string(TextInput::kGuessBytes - 5, '\n') + "\xE9", "\xC3\x83\xC2\xA9"},
      {"utf8_cut_by_the_guess", std::string(TextInput::kGuessBytes - 1, '\n') + "\xC3\xA9",
       "\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstText(c.bytes), c.text) << c.name;
}

// Past the part that decides, the file is not read ahead again: what is not UTF-8 there reads
// byte by byte as Windows-1252, and valid UTF-8 stays UTF-8.
TEST(FieldReaderTest, BytesPastTheGuessThatAreNotUtf8ReadAsWindows1252) {
  StringBytes in("\xC3\xA9\n" + std::string(TextInput::kGuessBytes, '\n') +
                 "Caf\xE9,\xE2\x82,\xE2\x82\xAC,\xC0\xAF,\xC3");
  FieldReader reader(in);
  Field field;
  std::vector<std::string> texts;
  ASSERT_TRUE(reader.FirstField(field));
  texts.push_back(field.text);
  for (bool got = reader.FirstField(field); got; got = reader.NextField(field))
    texts.push_back(field.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"\xC3\xA9", "Caf\xC3\xA9", "\xC3\xA2\xE2\x80\x9A",
                                             "\xE2\x82\xAC", "\xC3\x80\xC2\xAF", "\xC3\x83"}));
}

// A file that grows while it is read, or never ends, stops at the reader's limit.
TEST(FieldReaderTest, InputEndsAtItsLimit) {
  for (const std::string bytes : {"ab,cd,ef", "\xEF\xBB\xBF\xC3\xA9,cd,ef", "\xE9,cd,ef"}) {
    StringBytes in(bytes);
    FieldReader reader(in, bytes.size() - 1);
    Field field;
    std::string texts;
    for (bool got = reader.FirstField(field); got; got = reader.NextField(field))
      texts += field.text + "|";
    EXPECT_TRUE(reader.ReadTooLong()) << bytes;
    EXPECT_EQ(texts.substr(texts.size() - 3), "|e|") << bytes;
  }
  StringBytes exact("ab,cd");
  FieldReader reader(exact, 5);
  Field field;
  while (reader.NextField(field)) {
  }
  EXPECT_FALSE(reader.ReadTooLong());
}

TEST(FieldReaderTest, UnclosedQuoteIsReported) {
  StringBytes in("a,\"open to the end");
  FieldReader reader(in);
  Field field;
  ASSERT_TRUE(reader.FirstField(field));
  ASSERT_TRUE(reader.NextField(field));
  EXPECT_FALSE(field.closed);
  EXPECT_EQ(field.text, "open to the end");
  EXPECT_FALSE(reader.NextField(field));
}

TEST(FieldReaderTest, OverlongFieldIsCutAndFlagged) {
  StringBytes in(std::string(FieldReader::kMaxFieldLength + 10, 'x') + ",y");
  FieldReader reader(in);
  Field field;
  ASSERT_TRUE(reader.FirstField(field));
  EXPECT_TRUE(field.tooLong);
  EXPECT_EQ(field.text.size(), FieldReader::kMaxFieldLength);
  ASSERT_TRUE(reader.NextField(field));
  EXPECT_EQ(field.text, "y");
  EXPECT_FALSE(field.tooLong);
}

// Hands its bytes over a few at a time, as a file is read in blocks, so that fields, line ends
// and characters straddle the blocks' ends.
class BytesInBlocks final : public ByteSource {
 public:
  BytesInBlocks(std::string bytes, std::size_t block) : bytes_(std::move(bytes)), block_(block) {}

 private:
  bool Fill() override {
    if (at_ == bytes_.size()) return false;
    const std::size_t size = std::min(block_, bytes_.size() - at_);
    Hold(bytes_.data() + at_, bytes_.data() + at_ + size);
    at_ += size;
    return true;
  }
  bool Restart() override {
    at_ = 0;
    return true;
  }

  std::string bytes_;
  std::size_t block_;
  std::size_t at_ = 0;
};

// Every field as read, all it tells, then whether the input ended at its limit.
std::string EveryField(ByteSource& in, std::uintmax_t maxBytes) {
  FieldReader reader(in, maxBytes);
  Field field;
  std::string fields;
  bool got = reader.FirstField(field);
  for (int i = 0; got; got = ++i % 3 == 0 ? reader.FirstField(field) : reader.NextField(field)) {
    fields += "[" + field.text + "|" + field.afterQuote + "|" + std::to_string(field.line) + ":" +
              std::to_string(field.column) + (field.quoted ? "q" : "") +
              (field.closed ? "" : "open") + (field.tooLong ? "long" : "") + "]";
  }
  return fields + (reader.ReadTooLong() ? "too long" : "");
}

TEST(FieldReaderTest, ReadsTheSameInBlocksOfAnySize) {
  const std::string utf8 =
      "\"Nike\",1,2\r\n\tNike ,\xE4\xB8\x80x,e\xCC\x81\r\n\"a\r\nb\"cd,\t\"d\"\nx\ry\r\n\r\n" +
      std::string(FieldReader::kMaxFieldLength + 3, '7') + ",\"" +
      std::string(FieldReader::kMaxFieldLength + 2, 'q') + "\",\xF0\x9F\x91\x9F,\"cut";
  const std::string inputs[] = {
      utf8, "\xEF\xBB\xBF" + utf8,
      "Caf\xE9,\x80 \t9,\"\xE9\"\xE9\xE9,z\r\n1,2,3",  // Windows-1252
      "\xFF\xFE\"\0N\0\"\0,\0001\0\r\0\n\0",           // UTF-16
  };
  for (const std::string& bytes : inputs) {
    for (const std::uintmax_t limit : {TextInput::kNoLimit, std::uintmax_t{bytes.size() - 7}}) {
      StringBytes whole(bytes);
      const std::string expected = EveryField(whole, limit);
      for (const std::size_t block : {1, 2, 3, 5, 64}) {
        BytesInBlocks in(bytes, block);
        EXPECT_EQ(EveryField(in, limit), expected) << "block " << block << ", limit " << limit;
      }
    }
  }
}

}  // namespace
}  // namespace tollory
