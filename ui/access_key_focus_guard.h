#pragma once

#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;

namespace tollory {

// Keeps an access key from leaving the keyboard on the menu bar. The menu bar takes the focus
// when Alt goes up with no other key since it went down; while a screen reader runs, the
// toolkit hands it each key again after the reader has seen it, and a quick chord's Alt then
// comes back after its access key already ran, as if Alt had been pressed alone. A focus the
// menu bar takes that way, with no menu open and no newer Alt press, goes back to the form
// control that had it last. An access key that opens a menu does so before its Alt comes
// back, and that Alt is kept from the menu, which would close on it.
class AccessKeyFocusGuard : public QObject {
 public:
  // `form` holds the controls whose focus is kept; the guard belongs to `bar`.
  AccessKeyFocusGuard(QMenuBar* bar, QWidget* form);
  ~AccessKeyFocusGuard() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void GiveFocusBack();

  QMenuBar* bar_;
  QWidget* form_;
  QPointer<QWidget> lastFocus_;
  // The window system's time of the newest key pressed with Alt, and whether an Alt chord ran
  // a shortcut since Alt last went down.
  quint64 chordTime_ = 0;
  bool chordOpen_ = false;
};

}  // namespace tollory
