#pragma once

#include <array>
#include <cstddef>

#include <QObject>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace tollory {

// Speaks the amounts the user did not move to: when a watched box's text changes (a row's
// price or subtotal, the total), a screen reader hears the box's name and its new text, even
// while the focus is elsewhere. The changes of one event are announced together, once.
class AccessibleAnnouncer : public QObject {
  Q_OBJECT

 public:
  explicit AccessibleAnnouncer(QWidget* window);

  // `spokenName` goes before the box's text: "Running price $95.00".
  void Watch(QLineEdit* box, const QString& spokenName);

 private:
  void Announce();

  // Empty widgets just outside the window that assistive tools see appear, taken in turn: a
  // screen reader reads a notice's name some time after it appeared, and by then the next
  // announcement must not have renamed it.
  std::array<QWidget*, 4> notices_{};
  std::size_t next_ = 0;
  QStringList pending_;
};

}  // namespace tollory
