#include "host/qt/clock.h"

namespace tollory {
namespace {

// Drops the time-zone fields ("t", "tt", ...) and the blanks that lead up to them; quoted
// literal text is kept as it is.
QString WithoutTimeZone(const QString& format) {
  QString out;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') {
      while (out.endsWith(u' ')) out.chop(1);
      continue;
    }
    out += c;
  }
  return out.trimmed();
}

}  // namespace

QString GeneralDateTimeText(const QDateTime& moment, const QLocale& locale) {
  const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
  // The clock reads milliseconds too; midnight is the whole first second.
  if (moment.time().msecsSinceStartOfDay() < 1000) return date;
  const QString timeFormat = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
  return date + u' ' + locale.toString(moment.time(), timeFormat);
}

}  // namespace tollory
