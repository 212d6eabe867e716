#include "ui/accessible_announcer.h"

#include <QLineEdit>
#include <QTimer>

#include "ui/accessibility.h"

namespace tollory {

AccessibleAnnouncer::AccessibleAnnouncer(QWidget* window) : QObject(window) {
  notice_ = new QWidget(window);
  notice_->setObjectName("announcement");
  // Just outside the window: showing and hiding it repaints nothing.
  notice_->setGeometry(-1, -1, 1, 1);
  notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
  notice_->setFocusPolicy(Qt::NoFocus);
  MarkAsNotification(notice_);
  notice_->hide();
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
  notice_->hide();
  notice_->setAccessibleName(text);
  notice_->show();
}

}  // namespace tollory
