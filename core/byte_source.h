#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tollory {

// Bytes read forward, from a data file (`DataFile`) or from memory (`StringBytes`), with one
// way back to where they began. No std::streambuf: the first stream of a process builds the
// C++ locale with all its facets, which nothing here uses and which would cost the program
// about 400 KiB at start-up.
class ByteSource {
 public:
  static constexpr int kEnd = -1;

  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;
  virtual ~ByteSource() = default;

  // The next byte, left in place; kEnd at the end, and once reading has failed.
  int Peek() {
    if (next_ == end_ && !Refill()) return kEnd;
    return static_cast<unsigned char>(*next_);
  }
  // Takes the byte that Peek() gave.
  void Take() {
    if (next_ != end_) ++next_;
  }
  // The bytes at hand from the next one on, at least one of them; empty where Peek() gives kEnd.
  // For readers that take a run of bytes at once.
  std::string_view Ahead() {
    if (next_ == end_ && !Refill()) return {};
    return {next_, static_cast<std::size_t>(end_ - next_)};
  }
  // Takes the first `count` bytes that Ahead() gave.
  void Take(std::size_t count) { next_ += count; }
  // Back to the first byte; false when the source cannot go back.
  bool Rewind() {
    next_ = end_ = nullptr;
    return Restart();
  }
  // True when reading failed for another reason than reaching the end.
  bool Failed() const { return failed_; }

 protected:
  ByteSource() = default;
  // Puts [begin, end) at hand as the bytes that come next.
  void Hold(const char* begin, const char* end) {
    next_ = begin;
    end_ = end;
  }
  void MarkFailed() { failed_ = true; }

 private:
  // Puts the next bytes at hand with Hold(); false at the end or on a read error (marked).
  virtual bool Fill() = 0;
  // Puts the first bytes, or none, at hand again; false when it cannot.
  virtual bool Restart() = 0;

  bool Refill() { return !failed_ && Fill() && next_ != end_; }

  const char* next_ = nullptr;
  const char* end_ = nullptr;
  bool failed_ = false;
};

// Bytes held in memory.
class StringBytes final : public ByteSource {
 public:
  explicit StringBytes(std::string bytes) : bytes_(std::move(bytes)) { Restart(); }

 private:
  bool Fill() override { return false; }
  bool Restart() override {
    Hold(bytes_.data(), bytes_.data() + bytes_.size());
    return true;
  }

  std::string bytes_;
};

}  // namespace tollory
