#pragma once

#include <optional>

#include "host/system_colours.h"

namespace tollory {

// The host's system colours, by their Windows index, taken from the matching roles of the
// desktop's current palette.
class PaletteSystemColours : public SystemColours {
 public:
  std::optional<std::uint32_t> Rgb(int index) const override;
};

}  // namespace tollory
