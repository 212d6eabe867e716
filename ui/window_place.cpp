#include "ui/window_place.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "core/screen_fit.h"

namespace tollory {
namespace {

ScreenRect ScreenRectOf(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Moves the window onto its screen when it is first shown, and once more when it is first
// exposed, by which time the window manager has put its frame around it.
class KeepOnScreen : public QObject {
 public:
  explicit KeepOnScreen(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      Fit();
      if (QWindow* handle = window_->windowHandle(); handle != nullptr && handle_ == nullptr) {
        handle_ = handle;
        handle->installEventFilter(this);
      }
    } else if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed()) {
      Fit();
      handle_->removeEventFilter(this);
      window_->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  void Fit() {
    QScreen* screen = window_->screen();
    if (screen == nullptr) return;
    const QRect frame = window_->frameGeometry();
    const ScreenRect fitted =
        MoveInside(ScreenRectOf(frame), ScreenRectOf(screen->availableGeometry()));
    if (fitted.left != frame.x() || fitted.top != frame.y()) window_->move(fitted.left, fitted.top);
  }

  QWidget* window_;
  QPointer<QWindow> handle_;
};

}  // namespace

void PlaceWindow(QWidget* window, const QRect& innerArea, int heightAbove) {
  window->setGeometry(innerArea.adjusted(0, -heightAbove, 0, 0));
  new KeepOnScreen(window);
}

}  // namespace tollory
