#pragma once

#include <QObject>

namespace tollory {

// Says once that the desktop session is ending, however the host says it. Windows asks the
// program to save before the user logs off or the host shuts down (Qt's commitDataRequest),
// then ends it (a Quit event to the application). An X11 session manager asks to save at each
// checkpoint too, while the session goes on, so there only its Die message (again a Quit, and
// all that a session ended without a save request sends) says that the session ends. Qt
// (6.4) answers that Quit by asking each window to close, which the order form refuses unless
// it was told first.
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
