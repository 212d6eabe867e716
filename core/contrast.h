#pragma once

#include <cstdint>

namespace tollory {

// An opaque colour as its three 8-bit channels.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double RelativeLuminance(Rgb colour);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white); the order
// does not matter.
double ContrastRatio(Rgb a, Rgb b);

// Black or white, whichever contrasts more with `background`; black when both do equally.
Rgb ReadableTextOn(Rgb background);

// The least contrast a caption that cannot be used yet keeps with its background.
inline constexpr double kDisabledTextContrast = 3.0;

// The colour of a caption that cannot be used yet: the readable text colour faded towards
// `background` as far as it can be while it keeps at least kDisabledTextContrast with it, with
// a little room so that smoothed glyph edges on screen stay above it too.
Rgb DisabledTextOn(Rgb background);

}  // namespace tollory
