/*
 * Runs Qt's colour dialog modally and converts the accepted colour to a number; cancelling gives
 * no value, and an invalid accepted colour throws.
 */
#include "host/qt/qt_colour_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <stdexcept>

#include "host/qt/colour_conversion.h"

namespace tollory {

std::optional<std::uint32_t> QtColourDialog::ShowColor(std::uint32_t initial) {
  // The cast also fails for a plain QGuiApplication, which cannot host widgets.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    throw std::runtime_error("the colour dialog needs a running widget application");
  QColorDialog dialog(ColourOfRgb(initial), parent_);
  dialog.setObjectName("dlgShoes");
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) throw std::runtime_error("the colour dialog confirmed no colour");
  return static_cast<std::uint32_t>(ColourValueOf(chosen));
}

}  // namespace tollory
