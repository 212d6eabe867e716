/*
 * Turns colour values into decimal text and back, accepting only text that is a number from its
 * first character to its last.
 */
#include "core/colour_value.h"

#include <charconv>

namespace tollory {

std::optional<ColourValue> ParseColourText(std::string_view text) {
  ColourValue value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first == last || *first == '+') return std::nullopt;
  const auto [end, error] = std::from_chars(first, last, value);
  // "255 " stops before its blank and "2147483648" is out of range, so both give nothing.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::string ColourText(ColourValue value) { return std::to_string(value); }

}  // namespace tollory
