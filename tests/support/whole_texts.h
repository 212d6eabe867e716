#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QStyleOptionButton>
#include <QWidget>
#include <QtTest>

namespace tollory::testing {

// The labels and buttons of `window` whose text does not fit inside the room their style
// gives it, at the font each one uses, as "objectName: text" — empty when every text is whole.
inline QStringList CutTexts(const QWidget& window) {
  QStringList cut;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisible()) continue;
    const QRect room = label->contentsRect();
    const int flags = static_cast<int>(label->alignment()) |
                      (label->wordWrap() ? static_cast<int>(Qt::TextWordWrap) : 0);
    const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
    if (needed.width() > room.width() || needed.height() > room.height()) {
      cut << label->objectName() + ": " + label->text();
    }
  }
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty() || !button->isVisible()) continue;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QString shown = button->text();
    shown.remove(QLatin1Char('&'));  // the access-key mark is drawn as an underline
    const QFontMetrics metrics(button->font());
    if (metrics.horizontalAdvance(shown) > room.width() || metrics.height() > room.height()) {
      cut << button->objectName() + ": " + button->text();
    }
  }
  return cut;
}

// A data column "desktopFont" with the desktops' own text fonts: GNOME's (Cantarell 11, whose
// stand-in here is the wider DejaVu Sans), KDE's (Noto Sans 10), Xfce's (Sans 10), and larger.
inline void AddDesktopFontRows() {
  QTest::addColumn<QFont>("desktopFont");
  QTest::newRow("toolkit default") << QApplication::font();
  QTest::newRow("GNOME") << QFont("DejaVu Sans", 11);
  QTest::newRow("KDE") << QFont("Noto Sans", 10);
  QTest::newRow("Xfce") << QFont("Sans", 10);
  QTest::newRow("large") << QFont("DejaVu Sans", 14);
}

// Makes `font` the application's font until the end of the scope.
class ApplicationFontScope {
 public:
  explicit ApplicationFontScope(const QFont& font) : before_(QApplication::font()) {
    QApplication::setFont(font);
  }
  ~ApplicationFontScope() { QApplication::setFont(before_); }
  ApplicationFontScope(const ApplicationFontScope&) = delete;
  ApplicationFontScope& operator=(const ApplicationFontScope&) = delete;

 private:
  QFont before_;
};

}  // namespace tollory::testing
