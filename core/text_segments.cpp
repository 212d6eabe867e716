#include "core/text_segments.h"

#include <vector>

namespace tollory {
namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x00A0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

bool EndsSentence(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }

// Where each piece starts, in order; the first is 0 unless the text is empty.
std::vector<int> PieceStarts(std::u16string_view text, SegmentKind kind) {
  std::vector<int> starts;
  const int length = static_cast<int>(text.size());
  if (length == 0) return starts;
  starts.push_back(0);
  if (kind == SegmentKind::Line) return starts;
  for (int i = 1; i < length; ++i) {
    const char16_t here = text[static_cast<std::size_t>(i)];
    const char16_t before = text[static_cast<std::size_t>(i - 1)];
    bool starts_piece = false;
    switch (kind) {
      case SegmentKind::Character:
        // Both halves of a surrogate pair make one character.
        starts_piece = !(IsLowSurrogate(here) && IsHighSurrogate(before));
        break;
      case SegmentKind::Word:
        // Screen readers ask for words by their start and by their end alike (the toolkit's
        // bridge does not tell which), so a word holds neither the blanks before nor after it.
        starts_piece = IsBlank(here) != IsBlank(before);
        break;
      case SegmentKind::Sentence: {
        if (IsBlank(here) || !IsBlank(before)) break;
        int j = i - 1;
        while (j > 0 && IsBlank(text[static_cast<std::size_t>(j)])) --j;
        starts_piece = EndsSentence(text[static_cast<std::size_t>(j)]);
        break;
      }
      case SegmentKind::Line:
        break;
    }
    if (starts_piece) starts.push_back(i);
  }
  return starts;
}

struct Pieces {
  std::vector<int> starts;
  int length = 0;

  int count() const { return static_cast<int>(starts.size()); }
  Segment piece(int index) const {
    if (index < 0) return {0, 0};
    if (index >= count()) return {length, length};
    const int end = index + 1 < count() ? starts[static_cast<std::size_t>(index + 1)] : length;
    return {starts[static_cast<std::size_t>(index)], end};
  }
};

// The index of the piece that holds `offset`, or -1 for an offset outside the text. At the end
// of the text a character is the empty one past the last; any other kind is the last piece.
int PieceIndex(const Pieces& pieces, int offset, SegmentKind kind) {
  if (offset < 0 || offset > pieces.length || pieces.count() == 0) return -1;
  if (offset == pieces.length) {
    return kind == SegmentKind::Character ? pieces.count() : pieces.count() - 1;
  }
  int index = 0;
  while (index + 1 < pieces.count() && pieces.starts[static_cast<std::size_t>(index + 1)] <= offset)
    ++index;
  return index;
}

}  // namespace

Segment SegmentAt(std::u16string_view text, int offset, SegmentKind kind) {
  const Pieces pieces{PieceStarts(text, kind), static_cast<int>(text.size())};
  const int index = PieceIndex(pieces, offset, kind);
  return index < 0 ? Segment{} : pieces.piece(index);
}

Segment SegmentBefore(std::u16string_view text, int offset, SegmentKind kind) {
  const Pieces pieces{PieceStarts(text, kind), static_cast<int>(text.size())};
  const int index = PieceIndex(pieces, offset, kind);
  return index <= 0 ? Segment{} : pieces.piece(index - 1);
}

Segment SegmentAfter(std::u16string_view text, int offset, SegmentKind kind) {
  const Pieces pieces{PieceStarts(text, kind), static_cast<int>(text.size())};
  const int index = PieceIndex(pieces, offset, kind);
  if (index < 0) return Segment{};
  return pieces.piece(index + 1);
}

}  // namespace tollory
