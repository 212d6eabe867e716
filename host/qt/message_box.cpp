#include "host/qt/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>

#include "build_info.h"
#include "host/qt/normal_state_keeper.h"
#include "host/qt/plain_frame.h"

namespace tollory {
namespace {

// Centres the box's frame on the owner's. The box has no frame yet before it is shown; it
// gets the window manager's frame, as its owner has. Its inside is placed, not its frame: a
// frame position is one a window manager may read as the inside's (KWin puts the box a title
// bar lower then), while the inside's place is honoured alike everywhere.
void CentreOn(QMessageBox& box, const QWidget& owner) {
  const QRect ownerFrame = owner.frameGeometry();
  const QRect ownerInner = owner.geometry();
  const QMargins frame(ownerInner.left() - ownerFrame.left(), ownerInner.top() - ownerFrame.top(),
                       ownerFrame.right() - ownerInner.right(),
                       ownerFrame.bottom() - ownerInner.bottom());
  box.adjustSize();
  const QSize boxFrame =
      box.size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QPoint frameTopLeft =
      ownerFrame.center() - QPoint(boxFrame.width() / 2, boxFrame.height() / 2);
  box.setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), box.size()));
}

}  // namespace

void MessageBox::ShowMessage(std::string_view text, QWidget* owner) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(build_info::kAppTitle),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, owner);
  box.setObjectName("MessageBox");
  box.setTextFormat(Qt::PlainText);
  QPointer<QWidget> window = owner != nullptr ? owner->window() : nullptr;
  // KWin offers a minimise button on every X11 dialog that takes the focus, whatever it asks,
  // and on a transient whose owner is not shown; a utility window it offers none. Other X11
  // window managers draw both alike. Qt makes every utility window a transient, of the
  // program's other windows when it has no owner, so a box without one asks for the type itself.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const bool owned = window && window->isVisible();
    box.setWindowFlags((box.windowFlags() & ~Qt::WindowType_Mask) |
                       (owned ? Qt::Tool : Qt::Window));
    if (!owned) AskForOwnerlessUtility(&box);
  }
  // openbox offers minimise on every box whatever it asks, and iconifies the box's owners
  // with it: the program would wait for a box that nobody can see.
  KeepInNormalState(&box);
  if (window && window->isVisible()) CentreOn(box, *window);
  box.exec();
  // Not every window manager hands the focus back to a tool window when its box closes.
  if (window && window->isVisible()) {
    window->raise();
    window->activateWindow();
  }
}

}  // namespace tollory
