#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/byte_source.h"

namespace tollory {

// The text of a data file as UTF-8, byte by byte, in whichever form an editor saved it: UTF-16
// (little or big endian) after its byte-order mark, UTF-8 with or without its mark, and
// otherwise Windows-1252, the code page of files that are not valid UTF-8. Without a mark the
// first kGuessBytes decide, and then the source goes back to its start; a
// byte further on that is not part of valid UTF-8 in a file taken as UTF-8 is read as its
// Windows-1252 character. At most `maxBytes` of the source are read: a longer one ends there,
// marked TooLong().
class TextInput {
 public:
  static constexpr int kEnd = ByteSource::kEnd;
  // Far more than a price file of the five brands holds.
  static constexpr std::size_t kGuessBytes = 64 * 1024;
  static constexpr std::uintmax_t kNoLimit = std::numeric_limits<std::uintmax_t>::max();

  explicit TextInput(ByteSource& in, std::uintmax_t maxBytes = kNoLimit);

  // The next byte of the UTF-8 text, or kEnd.
  int Peek() {
    if (ready_ != readyEnd_ && IsAscii(*ready_)) return static_cast<unsigned char>(*ready_);
    return PeekDecoded();
  }
  // Takes the byte that Peek() gave.
  void Skip() {
    if (ready_ != readyEnd_ && IsAscii(*ready_)) {
      ++ready_;
      return;
    }
    SkipDecoded();
  }

  // The bytes that come next as they stand in the source, when they are its text: any of them
  // that is ASCII reads as itself, so a reader may take such a run at once with SkipRun()
  // instead of byte by byte. Empty where the next byte needs decoding (or is the end).
  std::string_view Run() {
    if (ready_ == readyEnd_) Ready();
    return {ready_, static_cast<std::size_t>(readyEnd_ - ready_)};
  }
  // Takes the first `count` bytes of Run(), which must be ASCII.
  void SkipRun(std::size_t count) { ready_ += count; }

  // True when the source failed for another reason than reaching its end.
  bool Failed() const { return failed_ || in_.Failed(); }
  // True when the source held more than maxBytes.
  bool TooLong() const { return tooLong_; }

 private:
  enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1252 };

  static bool IsAscii(char b) { return static_cast<unsigned char>(b) < 0x80; }
  // Peek() and Skip() where the next byte is not ASCII at hand.
  int PeekDecoded();
  void SkipDecoded();
  // Puts the source's bytes at hand, up to maxBytes, in the window [ready_, readyEnd_) when
  // they stand for themselves (no character is half read, and the encoding is not UTF-16); the
  // ASCII among them are then read straight from the source's block. False when the source
  // was asked and is at its end (or failed).
  bool Ready();
  // Gives the window up: what was read from it is taken from the source.
  void Release() {
    const auto taken = static_cast<std::size_t>(ready_ - readyBegin_);
    in_.Take(taken);
    left_ -= taken;
    ready_ = readyBegin_ = readyEnd_ = nullptr;
  }

  // The next byte of the source, left in place or taken, or kEnd. A read error of the source
  // ends the input, which Failed() then tells.
  int PeekByte() {
    const int c = in_.Peek();
    return c != kEnd && left_ == 0 ? Overflow() : c;
  }
  int TakeByte() {
    const int c = PeekByte();
    if (c != kEnd) {
      in_.Take();
      --left_;
    }
    return c;
  }
  int Overflow() {
    tooLong_ = true;
    return kEnd;
  }
  // Decodes the next character of the source into character_; false at its end.
  bool DecodeNext();
  // A UTF-8 sequence from its lead byte on, or each of its bytes in Windows-1252 when it is
  // not valid.
  void DecodeUtf8();
  // The next UTF-16 unit, or kEnd; a byte left alone at the end is a unit of its own.
  int NextUnit();
  Encoding Detect();

  ByteSource& in_;
  std::uintmax_t left_;
  Encoding encoding_ = Encoding::Utf8;
  bool failed_ = false;
  bool tooLong_ = false;
  // The UTF-8 bytes of the character being read, and how many of them were taken.
  std::string character_;
  std::size_t pos_ = 0;
  // A UTF-16 unit read ahead to see whether it completes a surrogate pair.
  int pendingUnit_ = kEnd;
  // Bytes of the source's block read as they stand (see Ready()); none taken from it yet.
  const char* readyBegin_ = nullptr;
  const char* ready_ = nullptr;
  const char* readyEnd_ = nullptr;
};

}  // namespace tollory
