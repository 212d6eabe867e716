#pragma once

#include <cstdint>
#include <optional>

namespace tollory {

// The host's colour dialog. Colours are RGB laid out 0x00BBGGRR.
class ColourDialog {
 public:
  virtual ~ColourDialog() = default;
  // Shows the dialog with `initial` selected and returns the colour the user confirmed, or
  // nothing when the user cancelled. Throws std::runtime_error when the dialog fails.
  virtual std::optional<std::uint32_t> ShowColor(std::uint32_t initial) = 0;
};

}  // namespace tollory
