#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>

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

  // True when the stream failed for another reason than reaching its end.
  bool ReadFailed() const { return readFailed_; }

  int Line() const { return line_; }

 private:
  static constexpr int kEnd = -1;

  int Peek() {
    if (pos_ == size_ && !Refill()) return kEnd;
    return static_cast<unsigned char>(buffer_[pos_]);
  }
  void Skip() { ++pos_; }
  bool Refill();
  void SkipByteOrderMark();
  // Consumes the line end at the cursor (CR LF, LF or CR).
  void TakeLineEnd();
  void Append(Field& field, char c);
  void ReadQuoted(Field& field);
  void ReadPlain(Field& field);

  std::istream& in_;
  std::array<char, 64 * 1024> buffer_{};
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  int line_ = 1;
  bool started_ = false;
  bool readFailed_ = false;
};

}  // namespace tollory
