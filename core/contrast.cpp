#include "core/contrast.h"

#include <cmath>

namespace tollory {
namespace {

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, double share) {
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

// The aim lies a little above the least contrast: the mixed colour is rounded to whole
// channel steps, and text on screen is smoothed.
constexpr double kDisabledAim = kDisabledTextContrast + 0.3;

}  // namespace

double RelativeLuminance(Rgb colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

Rgb ReadableTextOn(Rgb background) {
  return ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
}

Rgb DisabledTextOn(Rgb background) {
  const Rgb text = ReadableTextOn(background);
  // The contrast falls steadily as the text is faded towards the background: the furthest
  // fade that still reaches the aim is found by halving.
  double keep = 0.0;  // the share of the way towards the background known to be readable
  double lose = 1.0;  // a share known to be too faint
  for (int step = 0; step < 20; ++step) {
    const double share = (keep + lose) / 2;
    const Rgb mixed{Mix(text.red, background.red, share), Mix(text.green, background.green, share),
                    Mix(text.blue, background.blue, share)};
    if (ContrastRatio(mixed, background) >= kDisabledAim) {
      keep = share;
    } else {
      lose = share;
    }
  }
  return {Mix(text.red, background.red, keep), Mix(text.green, background.green, keep),
          Mix(text.blue, background.blue, keep)};
}

}  // namespace tollory
