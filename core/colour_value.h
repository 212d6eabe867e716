#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tollory {

// A colour value: RGB laid out 0x00BBGGRR, or 0x80000000 plus the index of a host system
// colour. Stored and passed around as the signed 32-bit number it is.
using ColourValue = std::int32_t;

inline constexpr ColourValue kFirstStartColour = 255;  // pure red
inline constexpr ColourValue kButtonFaceColour = static_cast<ColourValue>(0x8000000Fu);
inline constexpr ColourValue kWindowInitialColour = static_cast<ColourValue>(0x8000000Au);

inline constexpr bool IsSystemColour(ColourValue value) {
  return (static_cast<std::uint32_t>(value) & 0xFF000000u) == 0x80000000u;
}
inline constexpr int SystemColourIndex(ColourValue value) {
  return static_cast<int>(static_cast<std::uint32_t>(value) & 0x00FFFFFFu);
}
// An RGB value has nothing in its top byte.
inline constexpr bool IsRgbColour(ColourValue value) {
  return (static_cast<std::uint32_t>(value) & 0xFF000000u) == 0;
}

// The stored decimal text ("255", "-2147483633"); nothing when it is not a whole number in
// the 32-bit range.
std::optional<ColourValue> ParseColourText(std::string_view text);
std::string ColourText(ColourValue value);

}  // namespace tollory
