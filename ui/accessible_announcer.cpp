#include "ui/accessible_announcer.h"

#include <QLineEdit>
#include <QTimer>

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
  connect(box, &QLineEdit::textChanged, this, [this, spokenName](const QString& text) {
    if (pending_.isEmpty()) QTimer::singleShot(0, this, &AccessibleAnnouncer::Announce);
    pending_ << spokenName + u' ' + text;
  });
}

void AccessibleAnnouncer::Announce() {
  const QString text = pending_.join(QStringLiteral(", "));
  pending_.clear();
  // Screen readers speak a notification when it appears.
  QWidget* notice = notices_[next_];
  next_ = (next_ + 1) % notices_.size();
  notice->hide();
  notice->setAccessibleName(text);
  notice->show();
}

}  // namespace tollory
