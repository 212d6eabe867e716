#include "host/qt/form_fonts.h"

namespace tollory {

QString FormFontFamily(const QString& formFamily) {
#ifdef Q_OS_WIN
  return formFamily;
#else
  // MS Sans Serif has no metric twin; Liberation Sans is close and always installed with us.
  if (formFamily.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
      formFamily.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("Liberation Sans");
  }
  if (formFamily.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("Liberation Serif");
  }
  if (formFamily.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("Liberation Mono");
  }
  return formFamily;
#endif
}

QFont FormFont(const QString& formFamily, qreal pointSize, bool bold) {
  QFont font(FormFontFamily(formFamily));
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

}  // namespace tollory
