#include "core/whole_dollars.h"

#include <cmath>

namespace tollory {

std::optional<WholeDollars> TryToWholeDollars(double value) noexcept {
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
