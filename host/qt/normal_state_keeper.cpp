#include "host/qt/normal_state_keeper.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tollory {
namespace {

constexpr Qt::WindowStates kOtherStates =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

class NormalStateKeeper : public QObject {
 public:
  explicit NormalStateKeeper(QWidget* window) : QObject(window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::WindowStateChange:
        if (window_->windowState() & kOtherStates) RestoreSoon();
        break;
      case QEvent::WinIdChange:
      case QEvent::Show:
        Watch();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Qt's own title bar (drawn where a Wayland compositor draws none) minimises the native
  // window alone, and the widget is never told.
  void Watch() {
    QWindow* handle = window_->windowHandle();
    if (handle == nullptr || handle == handle_) return;
    handle_ = handle;
    connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
      if (state & kOtherStates) RestoreSoon();
    });
  }

  // After the change has run its course in the toolkit; a state set from inside its own
  // notification would be overwritten.
  void RestoreSoon() {
    QTimer::singleShot(0, this, [this] { Restore(); });
  }

  void Restore() {
    if (window_ == nullptr) return;
    const Qt::WindowStates handleStates = handle_ ? handle_->windowStates() : Qt::WindowNoState;
    const Qt::WindowStates states = window_->windowState() | handleStates;
    if (!(states & kOtherStates)) return;
    window_->setWindowState(window_->windowState() & ~kOtherStates);
    if (handle_ && (handle_->windowStates() & kOtherStates)) {
      handle_->setWindowStates(handle_->windowStates() & ~kOtherStates);
    }
    // A Wayland compositor hears of a minimise only from the program and offers no way back
    // from it; a window mapped afresh is a normal one.
    if ((states & Qt::WindowMinimized) &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
      window_->hide();
    }
    // An iconified window is unmapped by the desktop; showing it maps it again.
    window_->show();
  }

  QPointer<QWidget> window_;
  QPointer<QWindow> handle_;
};

}  // namespace

void KeepInNormalState(QWidget* window) {
  window->installEventFilter(new NormalStateKeeper(window));
}

}  // namespace tollory
