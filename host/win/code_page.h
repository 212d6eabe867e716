#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollory {

// The program's texts are UTF-8; the registry's 8-bit calls speak the active ANSI code page
// and the wide calls UTF-16. Lengths are explicit, so NUL bytes convert like any character.

// Nothing for invalid UTF-8 or for a character the code page cannot hold: a stand-in such as
// "?" would name a different key or value.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);
// Nothing only when the bytes cannot be converted at all.
std::optional<std::string> AnsiToUtf8(std::string_view ansi);
// Nothing for invalid UTF-8.
std::optional<std::wstring> Utf8ToWide(std::string_view utf8);
std::optional<std::string> WideToUtf8(std::wstring_view wide);

}  // namespace tollory
