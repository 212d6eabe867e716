#pragma once

#include <string_view>

namespace tollory {

// How a text is cut into the pieces a screen reader asks for.
enum class SegmentKind {
  Character,
  Word,      // a run of non-blanks, or of the blanks between them: a word ends where it ends
  Sentence,  // up to and including the blanks after ".", "!" or "?" when a blank follows
  Line,      // the whole text: the boxes hold one line
};

// A half-open range [start, end) of UTF-16 code units; empty when there is no such piece.
struct Segment {
  int start = 0;
  int end = 0;
  friend bool operator==(const Segment&, const Segment&) = default;
};

// The piece of `text` that holds `offset`. An offset at the very end gives the last piece,
// where the caret sits after it, except for characters, where it gives the empty range there.
// Offsets outside the text give the empty range at 0. Each call looks at the text once.
Segment SegmentAt(std::u16string_view text, int offset, SegmentKind kind);

// The piece just before, and just after, the one SegmentAt gives; empty ranges at the start or
// the end when there is none.
Segment SegmentBefore(std::u16string_view text, int offset, SegmentKind kind);
Segment SegmentAfter(std::u16string_view text, int offset, SegmentKind kind);

}  // namespace tollory
