#pragma once

#include <QRect>

class QWidget;

namespace tollory {

// Places a window by its inner area: `innerArea` (in pixels) is where that area lies on the
// screen, and `heightAbove` the height of what the window holds above it (its menu bar).
// Should the window then reach past the screen's available area, once it is shown and its
// frame is known, it is moved in just far enough to lie wholly inside; its size is kept.
void PlaceWindow(QWidget* window, const QRect& innerArea, int heightAbove = 0);

}  // namespace tollory
