/*
 * Unpacks and packs colours with red in the lowest byte, looking system colours up through
 * SystemColours first.
 */
#include "host/qt/colour_conversion.h"

namespace tollory {

QColor ColourOfRgb(std::uint32_t rgb) {
  // For example, 0x00FF8000 gives red 0, green 128 and blue 255.
  return QColor(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                static_cast<int>((rgb >> 16) & 0xFFu));
}

std::optional<QColor> ResolveColour(ColourValue value, const SystemColours& systemColours) {
  if (IsRgbColour(value)) return ColourOfRgb(static_cast<std::uint32_t>(value));
  if (!IsSystemColour(value)) return std::nullopt;
  const std::optional<std::uint32_t> rgb = systemColours.Rgb(SystemColourIndex(value));
  if (!rgb) return std::nullopt;
  return ColourOfRgb(*rgb);
}

ColourValue ColourValueOf(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  // Each component is 0 to 255, so the shifted bytes cannot overlap; an invalid QColor comes out
  // as 0, black.
  return static_cast<ColourValue>(static_cast<std::uint32_t>(rgb.red()) |
                                  static_cast<std::uint32_t>(rgb.green()) << 8 |
                                  static_cast<std::uint32_t>(rgb.blue()) << 16);
}

}  // namespace tollory
