#pragma once

#include <array>

#include "core/price_catalogue.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tollory {

class BrandList;

// The controls of the order form, created with their names, texts, places, fonts and initial
// states. Row controls are indexed by shoe type; Label1 by its number.
struct MainWindowForm {
  static constexpr int kLabelCount = 16;
  using RowBoxes = std::array<QLineEdit*, kShoeTypeCount>;

  QWidget* area = nullptr;  // the inner area below the menu bar
  std::array<QLabel*, kLabelCount> Label1{};
  BrandList* lstBrands = nullptr;
  QGroupBox* Frame1 = nullptr;
  QRadioButton* optAdult = nullptr;
  QRadioButton* optChild = nullptr;
  std::array<QCheckBox*, kShoeTypeCount> chkType{};
  RowBoxes TxtPrice{};
  RowBoxes TxtQty{};
  RowBoxes TxtSubtotal{};
  QLineEdit* TxtTotal = nullptr;
  QPushButton* CmdCalculate = nullptr;
  QPushButton* CmdReset = nullptr;
  QLabel* Label_timer = nullptr;

  QAction* mnuFileExit = nullptr;
  QAction* mnuColorsCustom = nullptr;
  QAction* mnuColorsDefault = nullptr;
  QAction* mnuAbout = nullptr;

  // Builds every control into `window`, which gets the inner area as its central widget.
  void Build(QMainWindow& window);

  // The row whose quantity box `widget` is, or -1.
  int QuantityRowOf(const QWidget* widget) const;
};

}  // namespace tollory
