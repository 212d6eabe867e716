#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstddef>
#include <vector>

class QLineEdit;
class QWidget;

namespace tollory {

// Speaks the amounts the user did not move to: when a watched box's text changes (a row's
// price or subtotal, the total), a screen reader hears the box's name and its new text, even
// while the focus is elsewhere. What one event asks to be said is said together, once.
class AccessibleAnnouncer : public QObject {
  Q_OBJECT

 public:
  explicit AccessibleAnnouncer(QWidget* window);

  // `spokenName` goes before the box's text: "Running price $95.00".
  void Watch(QLineEdit* box, const QString& spokenName);
  // Says a watched box's name and text with this event's other news, changed or not.
  void Repeat(QLineEdit* box);
  // Says `text` with this event's other news.
  void Say(const QString& text);

 private:
  // What the next announcement says, in order: a box's name, with the text the box has when
  // the notice goes out, or a text of its own.
  struct Piece {
    QPointer<QLineEdit> box;
    QString text;
    bool ofBox = false;
  };

  void Announce();
  void Queue(Piece piece);

  // Empty widgets just outside the window that assistive tools see appear, taken in turn: a
  // screen reader reads a notice's name some time after it appeared, and by then the next
  // announcement must not have renamed it. Each is hidden again at once, so that no review
  // of the window finds an old notice among what the form shows.
  std::array<QWidget*, 4> notices_{};
  std::size_t next_ = 0;
  QHash<const QLineEdit*, QString> names_;
  std::vector<Piece> pending_;
};

}  // namespace tollory
