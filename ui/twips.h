#pragma once

#include <QRect>

namespace tollory {

// Forms are laid out in twips; 15 twips make one device-independent pixel, so Qt's high-DPI
// scaling keeps their proportions on any screen.
constexpr int Twips(int twips) { return (twips + 7) / 15; }

constexpr QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

}  // namespace tollory
