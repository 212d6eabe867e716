// Replaces the placement that Qt and the window manager give a window: Qt places it by its
// inner area and never moves it again, and a window manager keeps it inside the screen only
// when it places the window itself. The form's fixed places, taken from the screen size of the
// original, can put it partly off a small screen. Qt tells of the frame's size by no event of
// its own, so the window is fitted again as described below. Written against Qt 6.4
// (Debian 12) on X11 window managers and on Windows.
#include "ui/window_place.h"

#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "core/screen_fit.h"

namespace tollory {
namespace {

ScreenRect ScreenRectOf(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Moves the window onto its screen when it is first shown, and again once the window manager
// has put its frame around it. The frame is known only some time after the window is exposed,
// and Qt tells of it by no event of its own: the window is fitted again on its next moves,
// resizes and activation, and on a short timer, until its frame is known; a window manager
// that draws no frame ends the wait when the timer runs out.
class KeepOnScreen : public QObject {
 public:
  explicit KeepOnScreen(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    connect(&retry_, &QTimer::timeout, this, [this] {
      if (++retries_ >= kRetries) Finish();
      Fit();
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      switch (event->type()) {
        case QEvent::Show:
          Watch();
          Fit();
          break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
          Fit();
          break;
        default:
          break;
      }
    } else if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed() &&
               !exposed_) {
      exposed_ = true;
      Fit();
      if (!done_) retry_.start(kRetryMs);
    }
    return false;
  }

 private:
  static constexpr int kRetryMs = 100;
  static constexpr int kRetries = 20;

  void Watch() {
    if (QWindow* handle = window_->windowHandle(); handle != nullptr && handle_ == nullptr) {
      handle_ = handle;
      handle->installEventFilter(this);
    }
  }

  void Fit() {
    QScreen* screen = window_->screen();
    if (screen == nullptr) return;
    const QRect inner = window_->geometry();
    // The margins come from the window itself: the widget's frameGeometry() is refreshed only
    // on moves and resizes, and a window manager that frames a window without moving it sends
    // neither. Before the frame is known they read as none, or as nonsense.
    QMargins margins = handle_ ? handle_->frameMargins() : QMargins();
    const bool frameKnown = !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 &&
                            margins.right() >= 0 && margins.bottom() >= 0;
    if (!frameKnown) margins = QMargins();
    const QRect frame = inner.marginsAdded(margins);
    const ScreenRect fitted =
        MoveInside(ScreenRectOf(frame), ScreenRectOf(screen->availableGeometry()));
    if (exposed_ && frameKnown) Finish();
    if (fitted.left != frame.x() || fitted.top != frame.y()) {
      // Placed by the inner area, which the widget knows for sure, rather than by its frame.
      window_->setGeometry(inner.translated(fitted.left - frame.x(), fitted.top - frame.y()));
    }
  }

  // From here on the window goes where the user puts it.
  void Finish() {
    if (done_) return;
    done_ = true;
    retry_.stop();
    if (handle_) handle_->removeEventFilter(this);
    window_->removeEventFilter(this);
    deleteLater();
  }

  QWidget* window_;
  QPointer<QWindow> handle_;
  QTimer retry_;
  int retries_ = 0;
  bool exposed_ = false;
  bool done_ = false;
};

}  // namespace

void PlaceWindow(QWidget* window, const QRect& innerArea, int heightAbove) {
  window->setGeometry(innerArea.adjusted(0, -heightAbove, 0, 0));
  new KeepOnScreen(window);
}

}  // namespace tollory
