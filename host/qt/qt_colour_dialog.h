#pragma once

#include <QPointer>
#include <QWidget>

#include "host/colour_dialog.h"

namespace tollory {

// Qt's colour dialog, `dlgShoes`: modal over the parent, opened with the given colour selected.
class QtColourDialog : public ColourDialog {
 public:
  explicit QtColourDialog(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  // `initial` is an RGB 0x00BBGGRR; its top byte is ignored.
  std::optional<std::uint32_t> ShowColor(std::uint32_t initial) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tollory
