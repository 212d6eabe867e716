#include "core/field_reader.h"

namespace tollory {
namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool EndsPlainField(int c) { return c == ',' || IsLineEnd(c) || c == TextInput::kEnd; }

}  // namespace

std::optional<std::string_view> ForeignSeparator(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ';' && text[i] != '\t') continue;
    std::size_t next = i + 1;
    while (next < text.size() && text[next] == ' ') ++next;
    if (next < text.size() && ((text[next] >= '0' && text[next] <= '9') || text[next] == '"'))
      return text[i] == ';' ? "semicolons" : "tabs";
  }
  return std::nullopt;
}

void FieldReader::TakeLineEnd() {
  const int c = in_.Peek();
  Advance();
  if (c == '\r' && in_.Peek() == '\n') Advance();
}

void FieldReader::Begin(Field& field) const {
  field.text.clear();
  field.quoted = false;
  field.closed = true;
  field.tooLong = false;
  field.afterQuote.clear();
  field.line = line_;
  field.column = column_;
}

void FieldReader::TakeText(Field& field, char stop) {
  for (int c = in_.Peek(); c != stop && !IsLineEnd(c) && c != kEnd; c = in_.Peek()) {
    if (field.text.size() < kMaxFieldLength) {
      field.text.push_back(static_cast<char>(c));
    } else {
      field.tooLong = true;
    }
    in_.Skip();
    Count(c);
  }
}

bool FieldReader::FirstField(Field& field) {
  for (;;) {
    SkipBlanks();
    const int c = in_.Peek();
    if (c == kEnd) return false;
    if (!IsLineEnd(c)) break;
    TakeLineEnd();
  }
  ReadField(field);
  return true;
}

bool FieldReader::NextField(Field& field) {
  SkipBlanks();
  const int c = in_.Peek();
  if (c == kEnd) {
    if (!afterComma_) return false;
    Begin(field);
    afterComma_ = false;
    return true;
  }
  if (IsLineEnd(c)) {
    Begin(field);
    TakeLineEnd();
    afterComma_ = false;
    return true;
  }
  ReadField(field);
  return true;
}

void FieldReader::ReadField(Field& field) {
  Begin(field);
  int c = in_.Peek();
  if (c == '"') {
    field.quoted = true;
    Advance();
    for (;;) {
      TakeText(field, '"');
      c = in_.Peek();
      if (!IsLineEnd(c)) break;
      // A line end inside the quotes belongs to the value.
      if (field.text.size() < kMaxFieldLength) {
        field.text.push_back(static_cast<char>(c));
      } else {
        field.tooLong = true;
      }
      Advance();
    }
    if (c == kEnd) {
      field.closed = false;
    } else {
      Advance();
      while (!EndsPlainField(c = in_.Peek())) {
        if (field.afterQuote.size() < kAfterQuoteShown)
          field.afterQuote.push_back(static_cast<char>(c));
        Advance();
      }
    }
  } else {
    TakeText(field, ',');
    c = in_.Peek();
    while (!field.text.empty() && IsBlank(field.text.back())) field.text.pop_back();
  }
  afterComma_ = c == ',';
  if (c == ',') {
    in_.Skip();
    Count(c);
  } else if (IsLineEnd(c)) {
    TakeLineEnd();
  }
}

}  // namespace tollory
