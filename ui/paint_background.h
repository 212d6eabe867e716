#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace tollory {

// Fills a window or control with a background colour of its own. Check boxes and option
// buttons fill with the button colour unless told to use the window colour.
inline void PaintBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::All, QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setBackgroundRole(QPalette::Window);
  widget->setAutoFillBackground(true);
}

}  // namespace tollory
