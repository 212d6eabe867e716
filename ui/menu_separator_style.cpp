#include "ui/menu_separator_style.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace tollory {
namespace {

// A classic menu separator: 9 pixels at 96 dots per inch, the rule in its middle.
constexpr int kSeparatorHeight = 9;

bool IsSeparator(const QStyleOption* option) {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  return item != nullptr && item->menuItemType == QStyleOptionMenuItem::Separator;
}

}  // namespace

QSize MenuSeparatorStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                           const QSize& size, const QWidget* widget) const {
  QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
  if (type == CT_MenuItem && IsSeparator(option)) result.setHeight(kSeparatorHeight);
  return result;
}

void MenuSeparatorStyle::drawControl(ControlElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
  if (element != CE_MenuItem || !IsSeparator(option)) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // A dark line over a light one, as a groove, in the desktop's own shades.
  const QRect& r = option->rect;
  const int y = r.top() + r.height() / 2 - 1;
  const int left = r.left() + 2;
  const int right = r.right() - 2;
  painter->save();
  painter->fillRect(r, option->palette.brush(QPalette::Window));
  painter->setPen(option->palette.color(QPalette::Dark));
  painter->drawLine(left, y, right, y);
  painter->setPen(option->palette.color(QPalette::Light));
  painter->drawLine(left, y + 1, right, y + 1);
  painter->restore();
}

}  // namespace tollory
