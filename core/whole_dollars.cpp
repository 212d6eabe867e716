#include "core/whole_dollars.h"

#include <cmath>

namespace tollory {

std::optional<WholeDollars> TryToWholeDollars(double value) noexcept {
  if (!std::isfinite(value)) return std::nullopt;
  // Explicit half-to-even, so the result never depends on the floating-point environment.
  double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole < kWholeDollarsMin || whole > kWholeDollarsMax) return std::nullopt;
  return static_cast<WholeDollars>(whole);
}

WholeDollars ToWholeDollars(double value) {
  if (auto dollars = TryToWholeDollars(value)) return *dollars;
  throw OverflowError("amount outside -32768 to 32767");
}

}  // namespace tollory
