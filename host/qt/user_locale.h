#pragma once

#include <QLocale>

#include "core/read_number.h"

namespace tollory {

// The separators and currency symbol with which the locale writes numbers.
NumberFormat NumberFormatOf(const QLocale& locale);

}  // namespace tollory
