#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace tollory {

// One field of a data file.
struct Field {
  std::string text;
  bool quoted = false;
  // False for a quoted text that the end of the input cut off before its closing quote.
  bool closed = true;
  // True when the field was longer than kMaxFieldLength; text then holds only its start.
  bool tooLong = false;
  int line = 0;  // the line it starts on, from 1
};

// A field as Field has it, but its text is only lent: it stays valid until the reader's next
// call. Most fields are then never copied.
struct FieldView {
  std::string_view text;
  bool quoted = false;
  bool closed = true;
  bool tooLong = false;
  int line = 0;
};

namespace field_syntax {

constexpr std::array<bool, 256> CharSet(std::string_view chars) {
  std::array<bool, 256> set{};
  for (const char c : chars) set[static_cast<unsigned char>(c)] = true;
  return set;
}
// What ends a plain field; what a field start needs the full reader for.
inline constexpr std::array<bool, 256> kSeparators = CharSet(",\r\n");
inline constexpr std::array<bool, 256> kStartsSlowly = CharSet(" \t\r\n\"");

}  // namespace field_syntax

// Reads the comma-separated fields of the program's data files from a stream, one at a time:
// blanks before a field are skipped; a field that starts with a double quote runs to the next
// double quote, and whatever follows that quote up to the next comma or line end is dropped;
// any other field runs to the next comma or line end, without its trailing blanks. CR LF, a
// lone LF and a lone CR all end a line. A line with nothing but blanks, or the rest of a line
// after a final comma, holds no field. A UTF-8 byte-order mark at the very start is skipped.
class FieldReader {
 public:
  static constexpr std::size_t kMaxFieldLength = 4096;

  explicit FieldReader(std::istream& in) : in_(in) {}

  // Reads the next field into `field`; false at the end of the input (or on a read error).
  bool Next(Field& field);
  bool Next(FieldView& field) {
    // Inline for the usual field (plain, starting right at the cursor, whole in this block):
    // the loaders spend most of their time here.
    // Before the first call the block is empty, so the byte-order mark is always left to the
    // full reader.
    if (pos_ != size_) {
      const char c = buffer_[pos_];
      field = FieldView{};
      field.line = line_;
      if (!field_syntax::kStartsSlowly[static_cast<unsigned char>(c)]) {
        if (ReadPlainInBlock(field)) return true;
      } else if (c == '"') {
        if (ReadQuotedInBlock(field)) return true;
      }
    }
    return NextSlowly(field);
  }

  // True when the stream failed for another reason than reaching its end.
  bool ReadFailed() const { return readFailed_; }

  int Line() const { return line_; }

 private:
  static constexpr int kEnd = -1;

  // Reads the plain field at the cursor when it, its separator and the character after that
  // (for CR LF) all lie in this block and it is not too long: then nothing can refill the
  // block. Otherwise false, with nothing consumed.
  bool ReadPlainInBlock(FieldView& field) {
    const char* const start = buffer_.data() + pos_;
    const char* const end = buffer_.data() + size_;
    const char* found = start;
    while (found != end && !field_syntax::kSeparators[static_cast<unsigned char>(*found)]) ++found;
    auto length = static_cast<std::size_t>(found - start);
    if (end - found < 2 || length > kMaxFieldLength) return false;
    while (length > 0 && (start[length - 1] == ' ' || start[length - 1] == '\t')) --length;
    field.text = std::string_view(start, length);
    TakeSeparatorInBlock(found);
    return true;
  }
  // The same for a quoted field with no line end inside and its separator right after the
  // closing quote.
  bool ReadQuotedInBlock(FieldView& field) {
    const char* const start = buffer_.data() + pos_ + 1;
    const char* const end = buffer_.data() + size_;
    const char* quote = start;
    for (; quote != end && *quote != '"'; ++quote) {
      if (*quote == '\r' || *quote == '\n') return false;
    }
    const auto length = static_cast<std::size_t>(quote - start);
    if (end - quote < 3 || length > kMaxFieldLength ||
        !field_syntax::kSeparators[static_cast<unsigned char>(quote[1])]) {
      return false;
    }
    field.quoted = true;
    field.text = std::string_view(start, length);
    TakeSeparatorInBlock(quote + 1);
    return true;
  }
  // Moves the cursor past the comma or line end at `separator`, which has a character after it
  // in this block.
  void TakeSeparatorInBlock(const char* separator) {
    pos_ = static_cast<std::size_t>(separator - buffer_.data()) + 1;
    if (*separator != ',') {
      if (*separator == '\r' && separator[1] == '\n') ++pos_;
      ++line_;
    }
  }
  bool NextSlowly(FieldView& field);

  int Peek() {
    if (pos_ == size_ && !Refill()) return kEnd;
    return static_cast<unsigned char>(buffer_[pos_]);
  }
  void Skip() { ++pos_; }
  // Reads the next block over the current one; a field text still lent from it moves to
  // spill_ first.
  bool Refill();
  void SkipByteOrderMark();
  // Consumes the line end at the cursor (CR LF, LF or CR).
  void TakeLineEnd();
  // Consumes the comma or line end at the cursor, if any.
  void TakeSeparator();
  // Adds to spill_, up to kMaxFieldLength characters in all; flags the field when there were
  // more.
  void Spill(FieldView& field, const char* text, std::size_t count);
  // Lends `count` characters at the cursor as the field's text and moves past them.
  void Lend(FieldView& field, std::size_t count);
  void ReadQuoted(FieldView& field);
  void ReadPlain(FieldView& field);

  std::istream& in_;
  std::array<char, 64 * 1024> buffer_{};
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  // The text of a field that does not lie whole in one block, or that outlived its block.
  std::string spill_;
  // The field whose text may point into buffer_, for Refill.
  FieldView* lent_ = nullptr;
  int line_ = 1;
  bool started_ = false;
  bool readFailed_ = false;
};

}  // namespace tollory
