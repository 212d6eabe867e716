#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace tollory {

// Fills a window or control with a background colour of its own, and gives the text drawn on
// it (captions, the clock) black or white, whichever reads better on that colour; disabled
// captions a fainter colour that still reads. Check boxes and option buttons fill with the
// button colour unless told to use the window colour.
void PaintBackground(QWidget* widget, const QColor& colour);

// Gives a control every colour of the desktop's palette as its own, so that a colour painted
// on its window does not reach it.
void KeepHostColours(QWidget* control);

}  // namespace tollory
