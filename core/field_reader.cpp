#include "core/field_reader.h"

namespace tollory {
namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

}  // namespace

bool FieldReader::Refill() {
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

void FieldReader::Append(Field& field, char c) {
  if (field.text.size() < kMaxFieldLength) {
    field.text.push_back(c);
  } else {
    field.tooLong = true;
  }
}

bool FieldReader::Next(Field& field) {
  if (!started_) {
    started_ = true;
    SkipByteOrderMark();
  }
  field.text.clear();
  field.quoted = false;
  field.closed = true;
  field.tooLong = false;

  for (;;) {
    int c = Peek();
    while (IsBlank(c)) {
      Skip();
      c = Peek();
    }
    if (c == kEnd) return false;
    if (!IsLineEnd(c)) break;
    TakeLineEnd();
  }

  field.line = line_;
  if (Peek() == '"') {
    ReadQuoted(field);
  } else {
    ReadPlain(field);
  }
  return true;
}

void FieldReader::ReadQuoted(Field& field) {
  field.quoted = true;
  Skip();  // the opening quote
  for (int c = Peek();; c = Peek()) {
    if (c == kEnd) {
      field.closed = false;
      return;
    }
    Skip();
    if (c == '"') break;
    if (c == '\n' || (c == '\r' && Peek() != '\n')) ++line_;
    Append(field, static_cast<char>(c));
  }
  // Whatever stands between the closing quote and the next comma or line end is dropped.
  for (int c = Peek(); c != kEnd; c = Peek()) {
    if (c == ',') {
      Skip();
      return;
    }
    if (IsLineEnd(c)) {
      TakeLineEnd();
      return;
    }
    Skip();
  }
}

void FieldReader::ReadPlain(Field& field) {
  for (int c = Peek(); c != kEnd; c = Peek()) {
    if (c == ',') {
      Skip();
      break;
    }
    if (IsLineEnd(c)) {
      TakeLineEnd();
      break;
    }
    Append(field, static_cast<char>(c));
    Skip();
  }
  while (!field.text.empty() && IsBlank(field.text.back())) field.text.pop_back();
}

}  // namespace tollory
