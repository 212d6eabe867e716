// Feeds arbitrary texts to ReadNumber under several locales' separators.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/read_number.h"
#include "core/whole_dollars.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const tollory::NumberFormat kFormats[] = {
      {".", ",", "$"}, {",", ".", "€"}, {",", "\u00a0", "kr"}, {".", "", ""}, {".", ".", "$"}};
  // The first byte picks the format and the rest is the text: 7 % 5 takes the third, and a lone
  // byte leaves the text empty.
  const auto& format = kFormats[data[0] % std::size(kFormats)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (const auto value = tollory::ReadNumber(text, format)) {
    // No value is an accepted answer, NaN is not; an infinity passes here and TryToWholeDollars
    // gives nothing for it.
    if (std::isnan(*value)) std::abort();
    (void)tollory::TryToWholeDollars(std::floor(*value) * 327.0);
  }
  return 0;
}
