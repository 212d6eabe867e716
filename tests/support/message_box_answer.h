#pragma once

// Answers the next real message box with a key, as the user would, and notes what it
// belonged to and where it stood while it was up.

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace tollory::testing {

// Whether the window manager's stacking of the windows can be read here: on X11 only.
inline bool StackingReadable() { return QGuiApplication::platformName() == "xcb"; }

// The top-level windows of the display from bottom to top, as the window manager stacks them.
inline QStringList StackingOrder() {
  QProcess xprop;
  xprop.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
  if (!xprop.waitForFinished(5000)) return {};
  const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
  QStringList ids;
  for (const QString& part : out.section('#', 1).split(',', Qt::SkipEmptyParts)) {
    ids << QString::number(part.trimmed().toULongLong(nullptr, 16), 16);
  }
  return ids;
}

// Whether `upper` is stacked above `lower`; false when either is not on the display.
inline bool StackedAbove(QWidget* upper, QWidget* lower) {
  const QStringList order = StackingOrder();
  const qsizetype u = order.indexOf(QString::number(upper->winId(), 16));
  const qsizetype l = order.indexOf(QString::number(lower->winId(), 16));
  return u >= 0 && l >= 0 && u > l;
}

class MessageBoxAnswer : public QObject {
 public:
  // `mainWindow` is the window the box's owner must stay above while the box is up.
  MessageBoxAnswer(Qt::Key key, QWidget* mainWindow) : key_(key), mainWindow_(mainWindow) {
    connect(&poll_, &QTimer::timeout, this, [this] { Look(); });
    poll_.start(20);
  }

  bool answered = false;
  QString text;
  QPointer<QWidget> owner;
  bool centredOnOwner = false;
  bool ownerAboveMain = false;
  // Where the box and its owner stood when it was answered, for a failure to show.
  QString placement;

 private:
  void Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isActiveWindow()) return;
    text = box->text();
    owner = box->parentWidget();
    if (owner) {
      const QPoint offset = box->frameGeometry().center() - owner->frameGeometry().center();
      // Within a few pixels: the frames' borders need not be alike.
      centredOnOwner = offset.manhattanLength() <= 8;
      placement = QStringLiteral("box frame %1, owner frame %2, centres %3,%4 apart")
                      .arg(Text(box->frameGeometry()), Text(owner->frameGeometry()))
                      .arg(offset.x())
                      .arg(offset.y());
      ownerAboveMain = mainWindow_ == nullptr || StackedAbove(owner, mainWindow_);
    }
    // A busy window manager may tell the box its frame a moment after activating it: the box
    // gets that long to be seen where it belongs.
    if (!settling_.isValid()) settling_.start();
    if (owner && !(centredOnOwner && ownerAboveMain) && settling_.elapsed() < kSettleMs) return;
    poll_.stop();
    answered = true;
    QTest::keyClick(box, key_);
  }

  static QString Text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }

  static constexpr qint64 kSettleMs = 2000;

  Qt::Key key_;
  QPointer<QWidget> mainWindow_;
  QTimer poll_;
  QElapsedTimer settling_;
};

}  // namespace tollory::testing
