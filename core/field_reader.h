#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/display_width.h"
#include "core/text_input.h"

namespace tollory {

// One field of a data file.
struct Field {
  std::string text;
  bool quoted = false;
  // False for a quoted text that the end of the input cut off before its closing quote.
  bool closed = true;
  // True when the field was longer than kMaxFieldLength; text then holds only its start.
  bool tooLong = false;
  // The start of what followed the closing quote up to the comma or line end, which is dropped
  // (at most kAfterQuoteShown bytes).
  std::string afterQuote;
  // Where it starts, from 1; the column counts display columns, as gcc does: a tab runs to the
  // next multiple of 8 (plus one), a wide letter takes two and a combining mark none.
  int line = 0;
  int column = 0;
};

// Reads the comma-separated fields of the program's data files, one at a time, as UTF-8 text
// (see TextInput for the encodings). Blanks before a field are skipped. A field that starts
// with a double quote runs to the next double quote, and whatever follows that quote up to the
// next comma or line end is dropped; any other field runs to the next comma or line end,
// without its trailing blanks. CR LF, a lone LF and a lone CR all end a line.
//
// Inside a record every field stands where the syntax puts it: a comma followed by a line end
// (or by the end of the input) ends an empty field, and so does a line of nothing but blanks.
// Where a record begins, blank lines, and what is left of a line after the previous record's
// final comma, hold no field.
class FieldReader {
 public:
  static constexpr std::size_t kMaxFieldLength = 4096;

  static constexpr int kTabStop = 8;
  static constexpr std::size_t kAfterQuoteShown = 15;  // kept without a heap block

  explicit FieldReader(ByteSource& in, std::uintmax_t maxBytes = TextInput::kNoLimit)
      : in_(in, maxBytes) {}

  // The first field of a record; false when nothing but blanks and line ends remain.
  bool FirstField(Field& field);
  // The next field of the record; false at the end of the input.
  bool NextField(Field& field);

  // True when the source failed for another reason than reaching its end.
  bool ReadFailed() const { return in_.Failed(); }
  // True when the input held more than maxBytes; it ended there.
  bool ReadTooLong() const { return in_.TooLong(); }

  int Line() const { return line_; }

 private:
  static constexpr int kEnd = TextInput::kEnd;

  // Consumes one byte and keeps the position up to date.
  void Advance() {
    const int c = in_.Peek();
    in_.Skip();
    if (c == '\n' || (c == '\r' && in_.Peek() != '\n')) {
      StartLine();
    } else {
      Count(c);
    }
  }
  // The cursor is past a line end.
  void StartLine() {
    ++line_;
    column_ = 1;
  }
  void SkipBlanks() {
    for (int c = in_.Peek(); c == ' ' || c == '\t'; c = in_.Peek()) {
      in_.Skip();
      Count(c);
    }
  }
  // Moves the column past one byte of the text on a line.
  void Count(int c) {
    if (c == '\t') {
      column_ += kTabStop - (column_ - 1) % kTabStop;
    } else if (c < 0x80) {
      ++column_;
    } else if ((c & 0xC0) == 0x80) {
      code_ = (code_ << 6) | static_cast<unsigned>(c & 0x3F);
      if (--follow_ == 0) column_ += DisplayWidth(code_);
    } else {
      follow_ = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      code_ = static_cast<unsigned>(c) & (0x3Fu >> follow_);
    }
  }
  // Consumes the line end at the cursor (CR LF, LF or CR).
  void TakeLineEnd();
  // Starts an empty field at the cursor.
  void Begin(Field& field) const;
  // Reads the field that starts at the cursor, with the comma or line end after it.
  void ReadField(Field& field);
  // Appends the text up to `stop` or a line end to the field, up to kMaxFieldLength; returns
  // the byte it stopped at (left in place), or kEnd.
  int TakeText(Field& field, char stop);

  TextInput in_;
  int line_ = 1;
  int column_ = 1;
  // The last field ended with a comma, so another one follows on that line.
  bool afterComma_ = false;
  // The code point being read, and how many of its UTF-8 bytes are still to come.
  unsigned code_ = 0;
  int follow_ = 0;
};

// "semicolons" or "tabs" when a text holds that separator of other exports before a number or a
// quote, as a spreadsheet writes it where a comma belongs ("Nike;75", "\"Nike\";75"); none
// otherwise.
std::optional<std::string_view> ForeignSeparator(std::string_view text);

}  // namespace tollory
