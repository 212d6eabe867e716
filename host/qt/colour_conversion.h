#pragma once

#include <QColor>
#include <cstdint>
#include <optional>

#include "core/colour_value.h"
#include "host/system_colours.h"

namespace tollory {

// An RGB laid out 0x00BBGGRR as a QColor; the top byte is ignored.
QColor ColourOfRgb(std::uint32_t rgb);
// The colour a value stands for: its RGB, or the host's system colour it names. Nothing for a
// system colour the host does not have, or for a value with other bits in its top byte.
std::optional<QColor> ResolveColour(ColourValue value, const SystemColours& systemColours);
// The RGB value 0x00BBGGRR of a colour; its alpha is dropped.
ColourValue ColourValueOf(const QColor& colour);

}  // namespace tollory
