#include "ui/normal_state_keeper.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tollory {
namespace {

constexpr Qt::WindowStates kOtherStates =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

class NormalStateKeeper : public QObject {
 public:
  explicit NormalStateKeeper(QWidget* window) : QObject(window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::WindowStateChange &&
        (window_->windowState() & kOtherStates)) {
      // After the change has run its course in the toolkit; a state set from inside its own
      // notification would be overwritten.
      QTimer::singleShot(0, this, [this] { Restore(); });
    }
    return false;
  }

 private:
  void Restore() {
    if (window_ == nullptr || !(window_->windowState() & kOtherStates)) return;
    window_->setWindowState(window_->windowState() & ~kOtherStates);
    // An iconified window is unmapped by the desktop; showing it maps it again.
    window_->show();
  }

  QPointer<QWidget> window_;
};

}  // namespace

void KeepInNormalState(QWidget* window) {
  window->installEventFilter(new NormalStateKeeper(window));
}

}  // namespace tollory
