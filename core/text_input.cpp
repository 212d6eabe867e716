/*
 * Decodes a byte source in UTF-8, UTF-16 or Windows-1252 and hands it out as UTF-8, byte by byte.
 * The constructor settles the encoding first, since all later reading depends on it. PeekDecoded
 * then serves ASCII straight from the stretch that Ready borrows from the source where it can;
 * otherwise DecodeNext puts one whole character into character_, and pos_ walks through its bytes.
 */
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

// The lead byte holds the top bits and each further byte six more, so 0x20AC becomes E2 82 AC. A
// surrogate would be encoded as it stands, which is why DecodeNext replaces unpaired ones first.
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

// Outside 0x80 to 0x9F a byte is its own code point. The end marker must be ruled out before the
// call.
void AppendWindows1252(std::string& out, int b) {
  AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : static_cast<unsigned>(b));
}

// How a UTF-8 sequence goes on after its lead byte: the number of bytes that follow, and the
// range of the first of them (overlong forms, surrogates and code points beyond U+10FFFF are not
// valid). None follow a byte that cannot lead one.
struct Utf8Lead {
  int follow = 0;
  int low = 0x80;
  int high = 0xBF;
  bool valid = true;
};

// 0xC0 and 0xC1 could only lead overlong forms, so they are refused. After 0xE0 or 0xF0 a raised
// lower bound shuts out overlong forms; after 0xED the upper bound 0x9F stops short of U+D800, and
// after 0xF4 the bound 0x8F ends at U+10FFFF.
Utf8Lead LeadOf(int b) {
  if (b < 0x80) return {};
  if (b >= 0xC2 && b <= 0xDF) return {1};
  if (b >= 0xE0 && b <= 0xEF) return {2, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF};
  if (b >= 0xF0 && b <= 0xF4) return {3, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF};
  return {0, 0x80, 0xBF, false};
}

bool IsHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

TextInput::TextInput(ByteSource& in, std::uintmax_t maxBytes) : in_(in), left_(maxBytes) {
  encoding_ = Detect();
}

TextInput::Encoding TextInput::Detect() {
  // The guess below takes bytes that are read again afterwards, so the limit is put back to this
  // value at the end.
  const std::uintmax_t maxBytes = left_;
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

  // No mark: UTF-8 when the first kGuessBytes are (a sequence that they cut off counts).
  if (!in_.Rewind()) {
    failed_ = true;
    return Encoding::Utf8;
  }
  bool valid = true;
  int need = 0;
  Utf8Lead lead;
  int b = kEnd;
  for (std::size_t seen = 0; seen < kGuessBytes && valid && (b = TakeByte()) != kEnd; ++seen) {
    if (need > 0) {
      // The narrowed range holds for the first following byte only; the rest may be anything from
      // 0x80 to 0xBF.
      valid = b >= lead.low && b <= lead.high;
      --need;
      lead.low = 0x80;
      lead.high = 0xBF;
    } else {
      lead = LeadOf(b);
      valid = lead.valid;
      need = lead.follow;
    }
  }
  // A sequence still open counts as valid only when the loop stopped at kGuessBytes. If the source
  // itself ended, b is kEnd: a text whose last byte is a lone 0xE9 is therefore taken as
  // Windows-1252.
  valid = valid && (need == 0 || b != kEnd);
  if (!in_.Rewind()) failed_ = true;
  left_ = maxBytes;
  tooLong_ = false;
  return valid ? Encoding::Utf8 : Encoding::Windows1252;
}

// True without a borrowed stretch means that the caller must take the decoding path: part of a
// character is still unread, or the source is UTF-16, whose bytes cannot be handed out as they
// are.
bool TextInput::Ready() {
  Release();
  if (pos_ < character_.size() || encoding_ == Encoding::Utf16LittleEndian ||
      encoding_ == Encoding::Utf16BigEndian)
    return true;
  const std::string_view bytes = in_.Ahead();
  if (bytes.empty()) return false;
  // The stretch is cut to the bytes still allowed, so borrowing cannot get round the limit.
  const std::size_t size = bytes.size() > left_ ? static_cast<std::size_t>(left_) : bytes.size();
  ready_ = readyBegin_ = bytes.data();
  readyEnd_ = ready_ + size;
  return true;
}

int TextInput::PeekDecoded() {
  if (ready_ == readyEnd_) {
    // At the end of the source, without asking it a second time.
    if (!Ready()) return kEnd;
    if (ready_ != readyEnd_ && IsAscii(*ready_)) return static_cast<unsigned char>(*ready_);
  }
  Release();
  if (pos_ < character_.size()) return static_cast<unsigned char>(character_[pos_]);
  if (encoding_ == Encoding::Utf8) {
    const int b = PeekByte();
    if (b < 0x80) return b;  // the end, or ASCII as it stands
  }
  if (!DecodeNext()) return kEnd;
  return static_cast<unsigned char>(character_[pos_]);
}

// Steps over one byte: the next one of the decoded character or, in UTF-8, the ASCII byte that
// PeekDecoded returned without decoding it.
void TextInput::SkipDecoded() {
  Release();
  if (pos_ < character_.size()) {
    ++pos_;
  } else if (encoding_ == Encoding::Utf8) {
    TakeByte();
  }
}

// An odd byte at the end of the source becomes U+FFFD instead of being dropped. In little-endian
// order the bytes AC 20 give 0x20AC.
int TextInput::NextUnit() {
  const int first = TakeByte();
  if (first == kEnd) return kEnd;
  const int second = TakeByte();
  if (second == kEnd) return static_cast<int>(kReplacement);
  return encoding_ == Encoding::Utf16LittleEndian ? first | (second << 8) : (first << 8) | second;
}

void TextInput::DecodeUtf8() {
  const int first = TakeByte();
  Utf8Lead lead = LeadOf(first);
  std::string bytes(1, static_cast<char>(first));
  bool valid = lead.valid;
  for (int i = 0; i < lead.follow && valid; ++i) {
    // The byte is only peeked at until it proves valid, so one that breaks the sequence stays in
    // the source and starts the next character: E9 20 gives U+00E9 from Windows-1252, then a
    // space.
    const int b = PeekByte();
    valid = b != kEnd && b >= lead.low && b <= lead.high;
    if (valid) bytes.push_back(static_cast<char>(TakeByte()));
    lead.low = 0x80;
    lead.high = 0xBF;
  }
  if (valid) {
    character_ = bytes;
    return;
  }
  // Only a lead byte can start a valid sequence, so each byte taken stands alone.
  for (const char b : bytes) AppendWindows1252(character_, static_cast<unsigned char>(b));
}

// Overwrites character_, so it may be called only when all its bytes have been used. Returns false
// at the end, with character_ left empty.
bool TextInput::DecodeNext() {
  character_.clear();
  pos_ = 0;
  if (encoding_ == Encoding::Utf8) {
    if (PeekByte() == kEnd) return false;
    DecodeUtf8();
    return true;
  }
  if (encoding_ == Encoding::Windows1252) {
    const int b = TakeByte();
    if (b == kEnd) return false;
    AppendWindows1252(character_, b);
    return true;
  }
  int unit = pendingUnit_ != kEnd ? pendingUnit_ : NextUnit();
  pendingUnit_ = kEnd;
  if (unit == kEnd) return false;
  if (IsHighSurrogate(unit)) {
    const int next = NextUnit();
    if (IsLowSurrogate(next)) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      AppendUtf8(character_, 0x10000 + ((static_cast<unsigned>(unit) - 0xD800) << 10) +
                                 (static_cast<unsigned>(next) - 0xDC00));
      return true;
    }
    // The unit after an unpaired high surrogate belongs to the next character and is kept for the
    // next call: D83D 0041 gives U+FFFD, then "A".
    pendingUnit_ = next;
    unit = static_cast<int>(kReplacement);
  } else if (IsLowSurrogate(unit)) {
    unit = static_cast<int>(kReplacement);
  }
  AppendUtf8(character_, static_cast<unsigned>(unit));
  return true;
}

}  // namespace tollory
