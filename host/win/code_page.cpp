/*
 * Converts texts between UTF-8, UTF-16 and the active ANSI code page. Windows converts only to or
 * from UTF-16, so the two 8-bit conversions go through a wide string, and every path ends in
 * ToWide or FromWide. Both helpers call the Windows function twice, first to measure and then to
 * fill a string of that size.
 */
#include "host/win/code_page.h"

#include <windows.h>

#include <limits>

namespace tollory {
namespace {

// The Windows calls take int lengths, where a negative one would not mean a size: -1 asks for
// reading up to a NUL.
bool FitsInt(std::size_t size) {
  return size <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

std::optional<std::wstring> ToWide(UINT codePage, DWORD flags, std::string_view text) {
  // Windows reports a zero length as an error, but an empty text converts to an empty text.
  if (text.empty()) return std::wstring();
  if (!FitsInt(text.size())) return std::nullopt;
  const int length = static_cast<int>(text.size());
  const int wideLength = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  if (MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), wideLength) !=
      wideLength) {
    return std::nullopt;
  }
  return wide;
}

// `exact` asks for no stand-in characters; Windows rejects that question for UTF-8.
std::optional<std::string> FromWide(UINT codePage, std::wstring_view wide, bool exact) {
  if (wide.empty()) return std::string();
  if (!FitsInt(wide.size())) return std::nullopt;
  const int length = static_cast<int>(wide.size());
  const bool askForStandIns = exact && codePage != CP_UTF8;
  const DWORD flags = askForStandIns ? WC_NO_BEST_FIT_CHARS : 0;
  BOOL usedStandIn = FALSE;
  BOOL* standIn = askForStandIns ? &usedStandIn : nullptr;
  const int size =
      WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, standIn);
  if (size <= 0 || usedStandIn) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(codePage, flags, wide.data(), length, text.data(), size, nullptr,
                          standIn) != size ||
      usedStandIn) {
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
  const auto wide = Utf8ToWide(utf8);
  if (!wide) return std::nullopt;
  return FromWide(GetACP(), *wide, true);
}

std::optional<std::string> AnsiToUtf8(std::string_view ansi) {
  // With no flags, bytes that are invalid in the code page do not make the call fail.
  const auto wide = ToWide(GetACP(), 0, ansi);
  if (!wide) return std::nullopt;
  return FromWide(CP_UTF8, *wide, false);
}

std::optional<std::wstring> Utf8ToWide(std::string_view utf8) {
  return ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
}

std::optional<std::string> WideToUtf8(std::wstring_view wide) {
  return FromWide(CP_UTF8, wide, false);
}

}  // namespace tollory
