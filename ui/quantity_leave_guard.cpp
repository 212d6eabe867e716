// Replaces, for the quantity boxes, Qt's own end of an edit (QLineEdit::editingFinished and
// focusOutEvent): Qt tells of a leave only once the focus has already moved, after the control
// that took it has handled the click or key, and it also tells of one when a menu opens or
// another window is activated. The order form must check a quantity before the next control
// acts, and never for a menu or a message box; so the guard watches the application's events
// and Qt's focus changes. Written against Qt 6.4 (Debian 12), Widgets, on X11 and Windows.
#include "ui/quantity_leave_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace tollory {

QuantityLeaveGuard::QuantityLeaveGuard(QWidget* window, std::function<int(const QWidget*)> rowOf,
                                       std::function<Verdict(int)> check)
    : QObject(window), window_(window), rowOf_(std::move(rowOf)), check_(std::move(check)) {
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &QuantityLeaveGuard::OnFocusChanged);
}

QuantityLeaveGuard::~QuantityLeaveGuard() { qApp->removeEventFilter(this); }

bool QuantityLeaveGuard::IsOwnControl(const QWidget* widget) const {
  // The menu bar holds the focus only while a menu is being chosen, which runs no check.
  return widget != nullptr && widget->window() == window_ &&
         qobject_cast<const QMenuBar*>(widget) == nullptr;
}

int QuantityLeaveGuard::LeavingRow(QObject* receiver) const {
  QWidget* focus = QApplication::focusWidget();
  const int row = rowOf_(focus);
  if (row < 0 || !receiver->isWidgetType()) return -1;
  auto* target = static_cast<QWidget*>(receiver);
  if (target == focus || !IsOwnControl(target)) return -1;
  return row;
}

bool QuantityLeaveGuard::RunCheck(int row) {
  // The focus change this check is for comes when the event is delivered, which may be after
  // a message box's own event loop: the mark stays until that change or the next edit.
  const Verdict verdict = Check(row);
  checkedRow_ = verdict.rejected ? -1 : row;
  return verdict.rejected;
}

QuantityLeaveGuard::Verdict QuantityLeaveGuard::Check(int row) {
  // Focus moves the check itself makes (back to a rejected box) are no leaves.
  const bool nested = checking_;
  checking_ = true;
  const Verdict verdict = check_(row);
  checking_ = nested;
  return verdict;
}

void QuantityLeaveGuard::Edited(int row) {
  if (checkedRow_ == row) checkedRow_ = -1;
}

bool QuantityLeaveGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Tab and Backtab leave the box before the key reaches anything else.
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
          (key->modifiers() & Qt::ControlModifier) || !watched->isWidgetType()) {
        return false;
      }
      auto* widget = static_cast<QWidget*>(watched);
      const int row = rowOf_(widget);
      if (row < 0 || widget != QApplication::focusWidget()) return false;
      return RunCheck(row);
    }
    case QEvent::Shortcut: {
      // An access key ("&Calculate") moves the focus to its control and then acts.
      const int row = LeavingRow(watched);
      if (row < 0) return false;
      return RunCheck(row);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // Qt hands out the focus before filters see a press, so the check already ran in
      // OnFocusChanged; here its verdict is carried out on the press itself.
      if (dropNextPress_) {
        dropNextPress_ = false;
        return true;
      }
      if (replayRelease_ && watched->isWidgetType()) {
        replayRelease_ = false;
        const auto* press = static_cast<QMouseEvent*>(event);
        QPointer<QWidget> target = static_cast<QWidget*>(watched);
        const QPointF local = press->position();
        const QPointF global = press->globalPosition();
        const Qt::MouseButton button = press->button();
        QTimer::singleShot(0, this, [target, local, global, button] {
          if (!target || QApplication::mouseButtons() != Qt::NoButton) return;
          QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                              Qt::NoModifier);
          QApplication::sendEvent(target, &release);
        });
      }
      return false;
    default:
      return false;
  }
}

void QuantityLeaveGuard::OnFocusChanged(QWidget* from, QWidget* to) {
  const int row = rowOf_(from);
  if (checking_ || row < 0 || !IsOwnControl(to) || to == from) return;
  if (checkedRow_ == row) {
    checkedRow_ = -1;
    return;
  }
  // A box that was disabled under the focus was not left by the user.
  if (!from->isEnabled()) return;
  const bool pressing = QApplication::mouseButtons() != Qt::NoButton;
  const Verdict verdict = Check(row);
  if (pressing) {
    dropNextPress_ = verdict.rejected;
    // A message box shown during the press took its release; give it back afterwards.
    replayRelease_ = !verdict.rejected && verdict.messageShown;
  }
}

}  // namespace tollory
