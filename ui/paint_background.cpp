/*
 * Colours widgets through their own palettes: one function lays a background and matching text
 * over the current palette, the other fills a fresh palette from the host's.
 */
#include "ui/paint_background.h"

#include <QApplication>

#include "core/contrast.h"

namespace tollory {
namespace {

Rgb RgbOf(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

QColor ColourOf(Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

}  // namespace

void PaintBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  // One background serves every colour group, but the text is set group by group because disabled
  // text gets its own colour.
  palette.setColor(QPalette::All, QPalette::Window, colour);
  const QColor text = ColourOf(ReadableTextOn(RgbOf(colour)));
  palette.setColor(QPalette::Active, QPalette::WindowText, text);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
  palette.setColor(QPalette::Disabled, QPalette::WindowText,
                   ColourOf(DisabledTextOn(RgbOf(colour))));
  widget->setPalette(palette);
  widget->setBackgroundRole(QPalette::Window);
  widget->setAutoFillBackground(true);
}

void KeepHostColours(QWidget* control) {
  const QPalette host = QApplication::palette(control);
  // Setting a role marks it as the control's own, even when the colour is unchanged; Qt takes
  // unmarked roles from the parent, so none may be skipped.
  QPalette own;
  for (int group = 0; group < QPalette::NColorGroups; ++group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto g = static_cast<QPalette::ColorGroup>(group);
      const auto r = static_cast<QPalette::ColorRole>(role);
      own.setColor(g, r, host.color(g, r));
    }
  }
  control->setPalette(own);
}

}  // namespace tollory
