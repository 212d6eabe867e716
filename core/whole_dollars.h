#pragma once

#include <cstdint>
#include <optional>

namespace tollory {

// Amounts are whole dollars in a signed 16-bit range; anything outside it is an overflow.
using WholeDollars = std::int16_t;

inline constexpr int kWholeDollarsMin = -32768;
inline constexpr int kWholeDollarsMax = 32767;

// Rounds to the nearest whole number, halves to the even neighbour. Empty when the result
// (or the value itself: NaN, infinity) lies outside the range.
std::optional<WholeDollars> TryToWholeDollars(double value) noexcept;

}  // namespace tollory
