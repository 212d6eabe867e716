#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace tollory {

// The current local date and time; tests put a fixed clock in its place.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime Now() const = 0;
};

class SystemClock : public Clock {
 public:
  QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

// The host's general date-and-time text: the short date, a blank and the long time without a
// time-zone name; the date alone at exactly midnight.
QString GeneralDateTimeText(const QDateTime& moment, const QLocale& locale);

}  // namespace tollory
