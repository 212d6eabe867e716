#include "core/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tollory {
namespace {

// The sRGB curve of every 8-bit channel is worked out while compiling: std::pow at start-up
// would bring the maths library's power code and tables into memory for these 256 values
// alone. c^2.4 is exp(2.4 ln c), each from a series that converges within a few dozen terms
// once its argument is reduced.

// 2 atanh(z), which is ln((1 + z) / (1 - z)); |z| <= 1/3 here.
constexpr double TwiceAtanh(double z) {
  double term = z;
  double sum = 0;
  for (int k = 1; k < 80; k += 2) {
    sum += term / k;
    term *= z * z;
  }
  return 2 * sum;
}

constexpr double kLn2 = TwiceAtanh(1.0 / 3);

// ln x for x > 0: x = m 2^e with m in [1, 2).
constexpr double Ln(double x) {
  int e = 0;
  for (; x >= 2; x /= 2) ++e;
  for (; x < 1; x *= 2) --e;
  return TwiceAtanh((x - 1) / (x + 1)) + e * kLn2;
}

// e^y for y <= 0: y = n ln 2 + r with |r| <= ln 2 / 2.
constexpr double Exp(double y) {
  const int n = static_cast<int>(y / kLn2 - 0.5);
  const double r = y - n * kLn2;
  double term = 1;
  double sum = 1;
  for (int k = 1; k < 30; ++k) {
    term *= r / k;
    sum += term;
  }
  for (int i = n; i < 0; ++i) sum /= 2;
  return sum;
}

constexpr std::array<double, 256> kLinear = [] {
  std::array<double, 256> linear{};
  for (int channel = 0; channel < 256; ++channel) {
    const double c = channel / 255.0;
    linear[channel] = c <= 0.04045 ? c / 12.92 : Exp(2.4 * Ln((c + 0.055) / 1.055));
  }
  return linear;
}();

double Linear(std::uint8_t channel) { return kLinear[channel]; }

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
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
