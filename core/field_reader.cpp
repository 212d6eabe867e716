#include "core/field_reader.h"

#include <algorithm>

namespace tollory {
namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool EndsPlainField(int c) { return c == ',' || IsLineEnd(c) || c == TextInput::kEnd; }

// Appends as much of `text` as the field's length limit leaves room for; a field that had more
// is marked too long.
void AppendCapped(Field& field, std::string_view text) {
  const std::size_t room = FieldReader::kMaxFieldLength - field.text.size();
  field.text.append(text.data(), std::min(text.size(), room));
  if (text.size() > room) field.tooLong = true;
}

// How many bytes at the start of `run` are ASCII text that takes one column each: up to
// `stop`, a line end, a tab (whose width depends on where it stands) or a byte of a longer
// character.
std::size_t PlainLength(std::string_view run, char stop) {
  std::size_t length = 0;
  for (; length < run.size(); ++length) {
    const auto b = static_cast<unsigned char>(run[length]);
    if (b >= 0x80 || b == static_cast<unsigned char>(stop) || IsLineEnd(b) || b == '\t') break;
  }
  return length;
}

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
  // CR LF, the line end of the files that editors on Windows save, at once when it is at hand.
  if (const std::string_view run = in_.Run(); run.starts_with("\r\n")) {
    in_.SkipRun(2);
    StartLine();
    return;
  }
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

int FieldReader::TakeText(Field& field, char stop) {
  for (;;) {
    // Plain text a run at a time, straight from the source's block; the rest byte by byte.
    const std::string_view run = in_.Run();
    const std::size_t plain = PlainLength(run, stop);
    if (plain > 0) {
      AppendCapped(field, run.substr(0, plain));
      in_.SkipRun(plain);
      column_ += static_cast<int>(plain);
      if (plain == run.size()) continue;
      const char next = run[plain];
      if (next == stop || IsLineEnd(next)) return next;
    }
    const int c = in_.Peek();
    if (c == stop || IsLineEnd(c) || c == kEnd) return c;
    const char byte = static_cast<char>(c);
    AppendCapped(field, {&byte, 1});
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
      c = TakeText(field, '"');
      if (!IsLineEnd(c)) break;
      // A line end inside the quotes belongs to the value.
      const char lineEnd = static_cast<char>(c);
      AppendCapped(field, {&lineEnd, 1});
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
    c = TakeText(field, ',');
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
