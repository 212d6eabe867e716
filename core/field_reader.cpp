#include "core/field_reader.h"

#include <cstring>

namespace tollory {
namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

const char* FindSeparator(const char* p, const char* end) {
  while (p != end && !IsSeparator(*p)) ++p;
  return p;
}

// The lines that end inside a quoted text: LF, and CR when no LF follows it. `next` is the
// character after the text.
int CountLineEnds(const char* text, std::size_t count, char next) {
  int lines = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (text[i] == '\n') {
      ++lines;
    } else if (text[i] == '\r' && (i + 1 < count ? text[i + 1] : next) != '\n') {
      ++lines;
    }
  }
  return lines;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool FieldReader::Refill() {
  if (lent_ != nullptr) {
    spill_.assign(lent_->text);
    lent_->text = spill_;
    lent_ = nullptr;
  }
  if (readFailed_ || !in_) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  size_ = static_cast<std::size_t>(in_.gcount());
  pos_ = 0;
  if (in_.bad()) readFailed_ = true;
  return size_ > 0;
}

void FieldReader::SkipByteOrderMark() {
  // Only whole marks are dropped; a file that starts with a partial one keeps its bytes.
  if (Peek() != 0xEF) return;
  if (size_ - pos_ < 3) return;
  if (static_cast<unsigned char>(buffer_[pos_ + 1]) == 0xBB &&
      static_cast<unsigned char>(buffer_[pos_ + 2]) == 0xBF) {
    pos_ += 3;
  }
}

void FieldReader::TakeLineEnd() {
  const int c = Peek();
  Skip();
  if (c == '\r' && Peek() == '\n') Skip();
  ++line_;
}

void FieldReader::TakeSeparator() {
  const int c = Peek();
  if (c == ',') {
    Skip();
  } else if (c != kEnd) {
    TakeLineEnd();
  }
}

void FieldReader::Spill(FieldView& field, const char* text, std::size_t count) {
  const std::size_t room = kMaxFieldLength - spill_.size();
  if (count > room) {
    field.tooLong = true;
    count = room;
  }
  spill_.append(text, count);
}

void FieldReader::Lend(FieldView& field, std::size_t count) {
  std::size_t kept = count;
  if (kept > kMaxFieldLength) {
    field.tooLong = true;
    kept = kMaxFieldLength;
  }
  field.text = std::string_view(buffer_.data() + pos_, kept);
  lent_ = &field;
  pos_ += count;
}

bool FieldReader::Next(Field& field) {
  FieldView view;
  const bool got = Next(view);
  field.text.assign(view.text);
  field.quoted = view.quoted;
  field.closed = view.closed;
  field.tooLong = view.tooLong;
  if (got) field.line = view.line;
  return got;
}

bool FieldReader::NextSlowly(FieldView& field) {
  lent_ = nullptr;
  if (!started_) {
    started_ = true;
    SkipByteOrderMark();
  }
  field = FieldView{};

  for (;;) {
    if (pos_ == size_ && !Refill()) return false;
    const char c = buffer_[pos_];
    if (IsBlank(c)) {
      Skip();
    } else if (IsLineEnd(c)) {
      TakeLineEnd();
    } else {
      break;
    }
  }

  field.line = line_;
  if (buffer_[pos_] == '"') {
    ReadQuoted(field);
  } else {
    ReadPlain(field);
  }
  lent_ = nullptr;  // the caller's copy of the view is its own from here on
  return true;
}

void FieldReader::ReadQuoted(FieldView& field) {
  field.quoted = true;
  Skip();  // the opening quote
  const char* start = buffer_.data() + pos_;
  std::size_t available = size_ - pos_;
  const auto* quote = static_cast<const char*>(std::memchr(start, '"', available));
  if (quote != nullptr) {
    // The usual case: the whole text lies in this block.
    const auto count = static_cast<std::size_t>(quote - start);
    line_ += CountLineEnds(start, count, '"');
    Lend(field, count);
    Skip();  // the closing quote
  } else {
    spill_.clear();
    field.text = spill_;
    for (;;) {
      Spill(field, start, available);
      pos_ = size_;
      // A CR at the very end of the block is a line end unless the next block starts with LF,
      // so that last character waits for the refill.
      const bool endsWithCr = available > 0 && start[available - 1] == '\r';
      line_ += CountLineEnds(start, endsWithCr ? available - 1 : available, '\r');
      const int next = Peek();
      if (endsWithCr && next != '\n') ++line_;
      if (next == kEnd) {
        field.closed = false;
        field.text = spill_;
        return;
      }
      start = buffer_.data() + pos_;
      available = size_ - pos_;
      quote = static_cast<const char*>(std::memchr(start, '"', available));
      if (quote != nullptr) {
        const auto count = static_cast<std::size_t>(quote - start);
        Spill(field, start, count);
        line_ += CountLineEnds(start, count, '"');
        pos_ += count + 1;  // with the closing quote
        field.text = spill_;
        break;
      }
    }
  }
  // Whatever stands between the closing quote and the next comma or line end is dropped.
  while (Peek() != kEnd) {
    const char* const end = buffer_.data() + size_;
    const char* const found = FindSeparator(buffer_.data() + pos_, end);
    pos_ = static_cast<std::size_t>(found - buffer_.data());
    if (found != end) break;
  }
  TakeSeparator();
}

void FieldReader::ReadPlain(FieldView& field) {
  const char* start = buffer_.data() + pos_;
  const char* end = buffer_.data() + size_;
  if (ReadPlainInBlock(field)) return;
  const char* found = FindSeparator(start, end);
  if (found != end) {
    Lend(field, static_cast<std::size_t>(found - start));
  } else {
    spill_.clear();
    field.text = spill_;
    for (;;) {
      Spill(field, start, static_cast<std::size_t>(found - start));
      pos_ = static_cast<std::size_t>(found - buffer_.data());
      if (found != end || Peek() == kEnd) break;
      start = buffer_.data() + pos_;
      end = buffer_.data() + size_;
      found = FindSeparator(start, end);
    }
    field.text = spill_;
  }
  TakeSeparator();
  field.text = WithoutTrailingBlanks(field.text);
}

}  // namespace tollory
