#pragma once

#include <QPalette>
#include <optional>

#include "host/system_colours.h"

namespace tollory {

// The host's system colours, by their Windows index, taken from a palette's matching roles.
// The default one follows the desktop's current palette; the other uses the palette it is given.
class PaletteSystemColours : public SystemColours {
 public:
  PaletteSystemColours() = default;
  explicit PaletteSystemColours(const QPalette& palette) : palette_(palette) {}

  std::optional<std::uint32_t> Rgb(int index) const override;

 private:
  std::optional<QPalette> palette_;
};

}  // namespace tollory
