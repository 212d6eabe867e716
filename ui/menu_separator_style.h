#pragma once

#include <QProxyStyle>

namespace tollory {

// Draws a menu's separator lines as an etched rule with room around it. Fusion, the style Qt
// picks on most Linux desktops (Qt 6.4), gives a separator two pixels in the menu's own
// background tint, so the File menu's leading separator cannot be seen at all.
class MenuSeparatorStyle : public QProxyStyle {
 public:
  // Built on a fresh copy of the application's style: a proxy takes ownership of its base.
  explicit MenuSeparatorStyle(const QString& baseStyleName) : QProxyStyle(baseStyleName) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace tollory
