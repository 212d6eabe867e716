#pragma once

#include <cstdint>
#include <optional>

namespace tollory {

// Amounts are whole dollars in a signed 16-bit range; anything outside it is an overflow.
using WholeDollars = std::int16_t;

inline constexpr int kWholeDollarsMin = -32768;
inline constexpr int kWholeDollarsMax = 32767;

// Rounds to the nearest whole number, halves to the even neighbour. Empty when the result
// (or the value itself: NaN, infinity) lies outside the range. Inline, so that the answer stays
// in registers: returned from a call, GCC writes it to memory in two parts and reads it back
// in one, which stalls the loader on every price.
inline std::optional<WholeDollars> TryToWholeDollars(double value) noexcept {
  // Beyond the range by more than a rounding can bring back (NaN fails both tests too).
  if (!(value > kWholeDollarsMin - 1.0 && value < kWholeDollarsMax + 1.0)) return std::nullopt;
  // Explicit half-to-even, so the result never depends on the floating-point environment.
  // Truncation and one step down is the floor in this range, without a library call.
  auto whole = static_cast<int>(value);
  if (whole > value) --whole;
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
  if (whole < kWholeDollarsMin || whole > kWholeDollarsMax) return std::nullopt;
  return static_cast<WholeDollars>(whole);
}

}  // namespace tollory
