#pragma once

#include <QObject>

class QSocketNotifier;

namespace tollory {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the user-interface thread, so the program
// can end cleanly instead of being cut off. Only one may exist at a time.
class TerminationWatcher : public QObject {
  Q_OBJECT

 public:
  explicit TerminationWatcher(QObject* parent = nullptr);
  ~TerminationWatcher() override;

 signals:
  void terminationRequested();

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tollory
