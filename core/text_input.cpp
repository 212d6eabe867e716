#include "core/text_input.h"

namespace tollory {
namespace {

constexpr unsigned kReplacement = 0xFFFD;

// Windows-1252 0x80 to 0x9F; the five bytes it leaves undefined keep their C1 code points, as
// the Windows conversion does.
constexpr unsigned kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

TextInput::TextInput(std::istream& in) : buffer_(*in.rdbuf()) { encoding_ = Detect(in); }

TextInput::Encoding TextInput::Detect(std::istream& in) {
  const std::streampos start = in.tellg();
  const auto first = TakeByte();
  const auto second = first == kEnd ? kEnd : PeekByte();
  if (first == 0xFF && second == 0xFE) {
    TakeByte();
    return Encoding::Utf16LittleEndian;
  }
  if (first == 0xFE && second == 0xFF) {
    TakeByte();
    return Encoding::Utf16BigEndian;
  }
  if (first == 0xEF && second == 0xBB) {
    TakeByte();
    if (PeekByte() == 0xBF) {
      TakeByte();
      return Encoding::Utf8;
    }
  }

  // No mark: UTF-8 only when every byte of the stream is. Overlong forms, surrogates and code
  // points beyond U+10FFFF are not.
  in.clear();
  if (start == std::streampos(-1) || !in.seekg(start)) {
    failed_ = true;
    return Encoding::Utf8;
  }
  bool valid = true;
  int need = 0;
  int low = 0x80;
  int high = 0xBF;
  for (int b = TakeByte(); b != kEnd && valid; b = TakeByte()) {
    if (need > 0) {
      valid = b >= low && b <= high;
      --need;
      low = 0x80;
      high = 0xBF;
    } else if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      valid = b < 0x80;
    }
  }
  valid = valid && need == 0;
  in.clear();
  if (!in.seekg(start)) failed_ = true;
  return valid ? Encoding::Utf8 : Encoding::Windows1252;
}

int TextInput::NextUnit() {
  const int first = TakeByte();
  if (first == kEnd) return kEnd;
  const int second = TakeByte();
  if (second == kEnd) return static_cast<int>(kReplacement);
  return encoding_ == Encoding::Utf16LittleEndian ? first | (second << 8) : (first << 8) | second;
}

bool TextInput::DecodeNext() {
  character_.clear();
  pos_ = 0;
  if (encoding_ == Encoding::Windows1252) {
    const int b = TakeByte();
    if (b == kEnd) return false;
    AppendUtf8(character_,
               b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : static_cast<unsigned>(b));
    return true;
  }
  int unit = pendingUnit_ != kEnd ? pendingUnit_ : NextUnit();
  pendingUnit_ = kEnd;
  if (unit == kEnd) return false;
  if (IsHighSurrogate(unit)) {
    const int next = NextUnit();
    if (IsLowSurrogate(next)) {
      AppendUtf8(character_, 0x10000 + ((static_cast<unsigned>(unit) - 0xD800) << 10) +
                                 (static_cast<unsigned>(next) - 0xDC00));
      return true;
    }
    pendingUnit_ = next;
    unit = static_cast<int>(kReplacement);
  } else if (IsLowSurrogate(unit)) {
    unit = static_cast<int>(kReplacement);
  }
  AppendUtf8(character_, static_cast<unsigned>(unit));
  return true;
}

}  // namespace tollory
