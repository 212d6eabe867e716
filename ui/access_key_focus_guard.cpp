#include "ui/access_key_focus_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTimer>
#include <algorithm>

namespace tollory {
namespace {

bool IsAlt(int key) { return key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Meta; }

}  // namespace

AccessKeyFocusGuard::AccessKeyFocusGuard(QMenuBar* bar, QWidget* form)
    : QObject(bar), bar_(bar), form_(form) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && form_->isAncestorOf(now)) lastFocus_ = now;
  });
  qApp->installEventFilter(this);
}

AccessKeyFocusGuard::~AccessKeyFocusGuard() { qApp->removeEventFilter(this); }

bool AccessKeyFocusGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // A key handed on again comes as a posted event, without the window system's time or
      // with the time it had the first time round.
      const bool replay = !event->spontaneous() && key->timestamp() <= chordTime_;
      // The Alt of a chord whose access key has already opened a menu: handed on only now, it
      // would close that menu as an Alt pressed in an open menu does.
      if (replay && event->type() == QEvent::KeyPress && IsAlt(key->key()) && chordOpen_ &&
          qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr) {
        return true;
      }
      if (replay) break;
      if (IsAlt(key->key())) {
        chordOpen_ = false;  // a new Alt: the menu bar's own Alt handling is the user's
      } else if (key->modifiers() & Qt::AltModifier) {
        chordTime_ = std::max(chordTime_, key->timestamp());
      }
      break;
    }
    case QEvent::Shortcut: {
      const auto* shortcut = static_cast<QShortcutEvent*>(event);
      if (!shortcut->key().isEmpty() && (shortcut->key()[0].keyboardModifiers() & Qt::AltModifier))
        chordOpen_ = true;
      break;
    }
    case QEvent::FocusIn: {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // The menu bar's own Alt handling, or the window coming back from a message box during
      // which the menu bar took the focus.
      if (watched == bar_ && chordOpen_ &&
          (reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason)) {
        // Later, once a menu that the chord opens is up.
        QTimer::singleShot(0, this, &AccessKeyFocusGuard::GiveFocusBack);
      }
      break;
    }
    default:
      break;
  }
  return false;
}

void AccessKeyFocusGuard::GiveFocusBack() {
  if (!chordOpen_ || !bar_->hasFocus() || QApplication::activePopupWidget() != nullptr) return;
  if (lastFocus_ == nullptr || !lastFocus_->isEnabled() || !lastFocus_->isVisible()) return;
  // Esc is the menu bar's own way out of its keyboard mode: it hands the focus back to the
  // control it took it from, and a later Alt alone works as before. A control that was gone
  // by then (a message box's button) leaves the focus to be put back here.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(bar_, &escape);
  if (!form_->isAncestorOf(QApplication::focusWidget())) lastFocus_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tollory
