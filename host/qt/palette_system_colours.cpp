#include "host/qt/palette_system_colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

#include "host/qt/colour_conversion.h"

namespace tollory {
namespace {

struct Mapping {
  int index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The Windows system colour indexes with a like role in a Qt palette. The borders (10 and 11)
// have no role of their own: a desktop draws a window's frame in the window's background
// colour, so they map to Window. The menu colours map to the window colours for the same
// reason. Windows' "window" (5) is the background of text areas, Qt's Base.
constexpr std::array<Mapping, 20> kMappings{{
    {4, QPalette::Active, QPalette::Window},            // menu
    {5, QPalette::Active, QPalette::Base},              // window
    {7, QPalette::Active, QPalette::WindowText},        // menu text
    {8, QPalette::Active, QPalette::Text},              // window text
    {10, QPalette::Active, QPalette::Window},           // active border
    {11, QPalette::Inactive, QPalette::Window},         // inactive border
    {13, QPalette::Active, QPalette::Highlight},        // highlight
    {14, QPalette::Active, QPalette::HighlightedText},  // highlighted text
    {15, QPalette::Active, QPalette::Button},           // button face
    {16, QPalette::Active, QPalette::Dark},             // button shadow
    {17, QPalette::Disabled, QPalette::Text},           // grey text
    {18, QPalette::Active, QPalette::ButtonText},       // button text
    {20, QPalette::Active, QPalette::Light},            // button highlight
    {21, QPalette::Active, QPalette::Shadow},           // 3-D dark shadow
    {22, QPalette::Active, QPalette::Midlight},         // 3-D light
    {23, QPalette::Active, QPalette::ToolTipText},      // tooltip text
    {24, QPalette::Active, QPalette::ToolTipBase},      // tooltip background
    {26, QPalette::Active, QPalette::Link},             // hot-tracked item
    {29, QPalette::Active, QPalette::Highlight},        // menu highlight
    {30, QPalette::Active, QPalette::Window},           // menu bar
}};

}  // namespace

std::optional<std::uint32_t> PaletteSystemColours::Rgb(int index) const {
  for (const Mapping& mapping : kMappings) {
    if (mapping.index != index) continue;
    const QPalette palette = QGuiApplication::palette();
    return static_cast<std::uint32_t>(ColourValueOf(palette.color(mapping.group, mapping.role)));
  }
  return std::nullopt;
}

}  // namespace tollory
