#pragma once

#include <istream>
#include <streambuf>
#include <string>

namespace tollory {

// The text of a data file as UTF-8, byte by byte, in whichever form an editor saved it: UTF-16
// (little or big endian) after its byte-order mark, UTF-8 with or without its mark, and
// otherwise Windows-1252, the code page of files that are not valid UTF-8. Without a mark the
// whole stream is checked first, so it must be seekable (files and string streams are).
class TextInput {
 public:
  static constexpr int kEnd = -1;

  explicit TextInput(std::istream& in);

  // The next byte of the UTF-8 text, or kEnd.
  int Peek() {
    if (encoding_ == Encoding::Utf8) return PeekByte();
    if (pos_ == character_.size() && !DecodeNext()) return kEnd;
    return static_cast<unsigned char>(character_[pos_]);
  }
  void Skip() {
    if (encoding_ == Encoding::Utf8) {
      TakeByte();
    } else if (pos_ < character_.size()) {
      ++pos_;
    }
  }

  // True when the stream failed for another reason than reaching its end.
  bool Failed() const { return failed_; }

 private:
  enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1252 };

  // The next byte of the stream, left in place or taken, or kEnd. A read error of the stream
  // (which a file buffer reports by throwing) ends the input and marks it failed.
  int PeekByte() {
    try {
      return ByteOf(buffer_.sgetc());
    } catch (...) {
      return Fail();
    }
  }
  int TakeByte() {
    try {
      return ByteOf(buffer_.sbumpc());
    } catch (...) {
      return Fail();
    }
  }
  static int ByteOf(int c) { return c == std::streambuf::traits_type::eof() ? kEnd : c; }
  int Fail() {
    failed_ = true;
    return kEnd;
  }
  // Decodes the next character of a UTF-16 or Windows-1252 stream into character_.
  bool DecodeNext();
  // The next UTF-16 unit, or kEnd; a byte left alone at the end is a unit of its own.
  int NextUnit();
  Encoding Detect(std::istream& in);

  std::streambuf& buffer_;
  Encoding encoding_ = Encoding::Utf8;
  bool failed_ = false;
  // The UTF-8 bytes of the character being read, and how many of them were taken.
  std::string character_;
  std::size_t pos_ = 0;
  // A UTF-16 unit read ahead to see whether it completes a surrogate pair.
  int pendingUnit_ = kEnd;
};

}  // namespace tollory
