#include "core/text_segments.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tollory {
namespace {

struct SegmentCase {
  const char* what;
  std::u16string text;
  int offset;
  SegmentKind kind;
  Segment before, at, after;
};

void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.what; }

class SegmentsTest : public testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentsTest, PiecesAroundAnOffset) {
  const SegmentCase& c = GetParam();
  EXPECT_EQ(SegmentBefore(c.text, c.offset, c.kind), c.before);
  EXPECT_EQ(SegmentAt(c.text, c.offset, c.kind), c.at);
  EXPECT_EQ(SegmentAfter(c.text, c.offset, c.kind), c.after);
}

using K = SegmentKind;
const std::u16string kPair = u"a\U0001F45Fb";  // a shoe between two letters: 4 code units

INSTANTIATE_TEST_SUITE_P(
    Table, SegmentsTest,
    testing::Values(
        // Characters, the end of the text included, where the caret sits after the last.
        SegmentCase{"char in the middle", u"12", 1, K::Character, {0, 1}, {1, 2}, {2, 2}},
        SegmentCase{"char at the start", u"12", 0, K::Character, {0, 0}, {0, 1}, {1, 2}},
        SegmentCase{"char at the end", u"12", 2, K::Character, {1, 2}, {2, 2}, {2, 2}},
        SegmentCase{"surrogate pair is one char", kPair, 2, K::Character, {0, 1}, {1, 3}, {3, 4}},
        SegmentCase{"after the pair", kPair, 3, K::Character, {1, 3}, {3, 4}, {4, 4}},
        // Words: a quantity read at its end is the number, which is what Ctrl+Right asks.
        SegmentCase{"word at the end of 12", u"12", 2, K::Word, {0, 0}, {0, 2}, {2, 2}},
        SegmentCase{"word inside 12", u"12", 1, K::Word, {0, 0}, {0, 2}, {2, 2}},
        SegmentCase{"money is one word", u"$190.00", 4, K::Word, {0, 0}, {0, 7}, {7, 7}},
        // A word ends at its last non-blank, whether the start or the end of a word was
        // asked for; the blanks between words are a piece of their own.
        SegmentCase{"first word", u"ab  cd e", 1, K::Word, {0, 0}, {0, 2}, {2, 4}},
        SegmentCase{"blanks between words", u"ab  cd e", 2, K::Word, {0, 2}, {2, 4}, {4, 6}},
        SegmentCase{"middle word", u"ab  cd e", 5, K::Word, {2, 4}, {4, 6}, {6, 7}},
        SegmentCase{"last word at the end", u"ab  cd e", 8, K::Word, {6, 7}, {7, 8}, {8, 8}},
        SegmentCase{"number and a blank", u"12 ", 1, K::Word, {0, 0}, {0, 2}, {2, 3}},
        SegmentCase{"leading blanks are a piece", u"  12", 1, K::Word, {0, 0}, {0, 2}, {2, 4}},
        SegmentCase{"blanks only", u"   ", 3, K::Word, {0, 0}, {0, 3}, {3, 3}},
        SegmentCase{"no-break space parts words", u"1\u00A02", 2, K::Word, {1, 2}, {2, 3}, {3, 3}},
        // Sentences end after ".", "!" or "?" and the blanks that follow; "0.00" is none.
        SegmentCase{"money is one sentence", u"$0.00", 2, K::Sentence, {0, 0}, {0, 5}, {5, 5}},
        SegmentCase{"first of two", u"No!!  Yes. Ok", 1, K::Sentence, {0, 0}, {0, 6}, {6, 11}},
        SegmentCase{"second of three", u"No!!  Yes. Ok", 7, K::Sentence, {0, 6}, {6, 11}, {11, 13}},
        SegmentCase{
            "last at the end", u"No!!  Yes. Ok", 13, K::Sentence, {6, 11}, {11, 13}, {13, 13}},
        // One line holds the whole text, at any offset.
        SegmentCase{"line at the start", u"*****", 0, K::Line, {0, 0}, {0, 5}, {5, 5}},
        SegmentCase{"line at the end", u"*****", 5, K::Line, {0, 0}, {0, 5}, {5, 5}},
        // Nothing to find: empty text and offsets outside it.
        SegmentCase{"empty text", u"", 0, K::Word, {0, 0}, {0, 0}, {0, 0}},
        SegmentCase{"empty text char", u"", 0, K::Character, {0, 0}, {0, 0}, {0, 0}},
        SegmentCase{"offset before the text", u"12", -1, K::Word, {0, 0}, {0, 0}, {0, 0}},
        SegmentCase{"offset past the end", u"12", 3, K::Character, {0, 0}, {0, 0}, {0, 0}}),
    [](const testing::TestParamInfo<SegmentCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name;
    });

// Every offset of a long text answers, and the pieces tile the text without gaps or overlaps.
TEST(TextSegments, PiecesTileALongText) {
  std::u16string text;
  for (int i = 0; i < 300; ++i) text += u"word. ";
  const int length = static_cast<int>(text.size());
  for (SegmentKind kind : {K::Character, K::Word, K::Sentence, K::Line}) {
    int offset = 0;
    while (offset < length) {
      const Segment piece = SegmentAt(text, offset, kind);
      ASSERT_EQ(piece.start, offset);
      ASSERT_GT(piece.end, piece.start);
      const Segment next =
          piece.end == length ? Segment{length, length} : SegmentAt(text, piece.end, kind);
      ASSERT_EQ(SegmentAfter(text, offset, kind), next);
      offset = piece.end;
    }
  }
}

}  // namespace
}  // namespace tollory
