#pragma once

namespace tollory {

// Letter case as the data files mean it: ASCII only, whatever the locale, so "i" is always "I".
constexpr char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace tollory
