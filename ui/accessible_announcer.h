#pragma once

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

  QWidget* notice_ = nullptr;  // an empty, borderless widget that assistive tools see appear
  QStringList pending_;
};

}  // namespace tollory
