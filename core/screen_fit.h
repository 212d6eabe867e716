#pragma once

namespace tollory {

// A rectangle on the screen in pixels: left, top, width and height.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// `window` moved just far enough to lie wholly inside `area`, its size kept; unmoved when it
// already lies inside. A window larger than the area keeps its top-left corner inside it, so
// that its title bar stays within reach.
ScreenRect MoveInside(ScreenRect window, ScreenRect area);

}  // namespace tollory
