#include "core/screen_fit.h"

#include <algorithm>

namespace tollory {
namespace {

// The start of a span of `length` moved into [areaStart, areaStart + areaLength), the far
// end given up first when it does not fit.
int MoveSpanInside(int start, int length, int areaStart, int areaLength) {
  const int furthest = areaStart + areaLength - length;
  return std::max(areaStart, std::min(start, furthest));
}

}  // namespace

ScreenRect MoveInside(ScreenRect window, ScreenRect area) {
  window.left = MoveSpanInside(window.left, window.width, area.left, area.width);
  window.top = MoveSpanInside(window.top, window.height, area.top, area.height);
  return window;
}

}  // namespace tollory
