#pragma once

#include <QFont>
#include <QString>

namespace tollory {

// The forms name the fonts of a Windows desktop. Elsewhere those families are missing, so they
// are replaced by metric-compatible ones (fonts-liberation), which keep the texts inside the
// controls laid out for them; any other family is used as named.
QString FormFontFamily(const QString& formFamily);

// A form's font: its family mapped as above, the size in points, bold or not.
QFont FormFont(const QString& formFamily, qreal pointSize, bool bold = false);

}  // namespace tollory
