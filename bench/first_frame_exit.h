#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace tollory {

// The start-up benchmark's way to end a program once its window has been drawn: when the
// environment variable TOLLORY_QUIT_AFTER_FIRST_FRAME is "1", the application's event loop
// ends (exec() returns 0) right after the window's first paint has been put on the screen.
// Without the variable it does nothing.
inline constexpr const char* kQuitAfterFirstFrameVariable = "TOLLORY_QUIT_AFTER_FIRST_FRAME";

class FirstFrameExit : public QObject {
 public:
  explicit FirstFrameExit(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      // Queued: the paint that is under way is flushed to the screen first. exit(), not
      // quit(): a window that refuses to close (the order form does) vetoes quit().
      QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

// Call before window.show().
inline void QuitAfterFirstFrameWhenAsked(QWidget& window) {
  const char* value = std::getenv(kQuitAfterFirstFrameVariable);
  if (value != nullptr && std::strcmp(value, "1") == 0) new FirstFrameExit(window);
}

}  // namespace tollory
