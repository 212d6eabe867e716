#include "ui/accessible_announcer.h"

#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "ui/accessibility.h"

namespace tollory {

AccessibleAnnouncer::AccessibleAnnouncer(QWidget* window) : QObject(window) {
  for (QWidget*& notice : notices_) {
    notice = new QWidget(window);
    notice->setObjectName("announcement");
    // Just outside the window: showing and hiding it repaints nothing.
    notice->setGeometry(-1, -1, 1, 1);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setFocusPolicy(Qt::NoFocus);
    MarkAsNotification(notice);
    notice->hide();
  }
}

void AccessibleAnnouncer::Watch(QLineEdit* box, const QString& spokenName) {
  names_.insert(box, spokenName);
  connect(box, &QLineEdit::textChanged, this, [this, box] { Repeat(box); });
}

void AccessibleAnnouncer::Repeat(QLineEdit* box) {
  // A box already waiting is said once, with the text it has when the notice goes out.
  const bool waiting = std::any_of(pending_.begin(), pending_.end(),
                                   [box](const Piece& piece) { return piece.box == box; });
  if (!waiting && names_.contains(box)) Queue({box, names_.value(box), true});
}

void AccessibleAnnouncer::Say(const QString& text) { Queue({nullptr, text, false}); }

void AccessibleAnnouncer::Queue(Piece piece) {
  if (pending_.empty()) QTimer::singleShot(0, this, &AccessibleAnnouncer::Announce);
  pending_.push_back(std::move(piece));
}

void AccessibleAnnouncer::Announce() {
  QStringList parts;
  for (const Piece& piece : pending_) {
    if (!piece.ofBox) {
      parts << piece.text;
    } else if (piece.box != nullptr) {  // a box gone meanwhile has nothing to say
      parts << piece.text + u' ' + piece.box->text();
    }
  }
  pending_.clear();
  if (parts.isEmpty()) return;
  QWidget* notice = notices_[next_];
  next_ = (next_ + 1) % notices_.size();
  notice->setAccessibleName(parts.join(QStringLiteral(", ")));
  // Screen readers speak a notification when it appears; the event is sent while it shows,
  // and its name stays for the reader to fetch.
  notice->show();
  notice->hide();
}

}  // namespace tollory
