#pragma once

#include <QObject>

namespace tollory {

// Says once that the desktop session is ending, however the host says it: a request to save
// before the session ends (Qt's commitDataRequest: the log-off of Windows, an X11 session
// manager's save before a shutdown), or the application's Quit event alone, which is all an
// X11 session manager sends when it ends the session without asking to save first (its Die
// message). Qt answers that Quit by asking each window to close, which the order form refuses
// unless it was told first.
class SessionEndWatcher : public QObject {
  Q_OBJECT

 public:
  explicit SessionEndWatcher(QObject* parent = nullptr);

 signals:
  void sessionEnding();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Ending();

  bool ending_ = false;
};

}  // namespace tollory
