/*
 * Collects the locale's decimal point, group separator and currency symbol as UTF-8 strings in a
 * NumberFormat.
 */
#include "host/qt/user_locale.h"

namespace tollory {

NumberFormat NumberFormatOf(const QLocale& locale) {
  return NumberFormat{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString(),
                      locale.currencySymbol(QLocale::CurrencySymbol).toStdString()};
}

}  // namespace tollory
