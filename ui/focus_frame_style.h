#pragma once

#include <QProxyStyle>

namespace tollory {

// Draws the keyboard focus of a check box or option button as a solid frame in the colour of
// its caption, which reads on any background the caption reads on; the desktop style's own
// frame is a faint tint of the selection colour that vanishes on some backgrounds.
class FocusFrameStyle : public QProxyStyle {
 public:
  // Built on a fresh copy of the application's style: a proxy takes ownership of its base.
  explicit FocusFrameStyle(const QString& baseStyleName) : QProxyStyle(baseStyleName) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace tollory
