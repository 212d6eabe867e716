#pragma once

// The order form. The flow, in short:
//   user event on a control  ->  MainWindow slot  ->  OrderSheet operation (core/)
//   Outcome.changes          ->  Mirror(): each changed field into its control, signals blocked
//   Outcome.messages         ->  MessageSink, one box after another
//   Outcome.focusQuantity    ->  focus back to that quantity box
// QuantityLeaveGuard runs the quantity check when focus is about to leave a quantity box.
// The window owns the price catalogue and the sheet; the exit lock and the About dialog are
// modeless windows it opens from its menus, and it deletes them when it goes.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <filesystem>
#include <functional>

#include "core/colour_value.h"
#include "core/order_sheet.h"
#include "core/price_catalogue.h"
#include "ui/main_window_form.h"
#include "ui/main_window_services.h"
#include "ui/quantity_leave_guard.h"

class QTimer;

namespace tollory {

class AccessibleAnnouncer;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up: restores the background colour, then loads the price files. False (after
  // one message naming the file and the fault) when the prices cannot be loaded; the order
  // form must then not be used.
  bool Load();

  // Closes the window for good: the exit lock's way out, and the host's at session end.
  void CloseForGood();

  // The About dialog while it is open; it keeps the program running after this window closed.
  QWidget* openAboutDialog() const { return aboutDialog_; }

 signals:
  void closedForGood();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The background colour as painted now, for the windows that take it over.
  QColor BackColor() const;
  // Paints the window and its painted controls; false (and nothing painted) for a value this
  // host has no colour for.
  bool ApplyBackColor(ColourValue colour);

  void Show(const Outcome& outcome);
  void Mirror(const SheetChanges& changes);
  void MirrorBrand();
  void FocusQuantity(ShoeType i);
  // The quantity check of row i, shown.
  QuantityLeaveGuard::Verdict CheckQuantity(ShoeType i);
  void Tick();

  void RestoreBackColor();
  void OnColorsCustom();
  void OnColorsDefault();
  void OnFileExit();
  void OnHelpAbout();

  MainWindowServices services_;
  PriceCatalogue catalogue_;
  OrderSheet sheet_;
  MainWindowForm form_;
  QuantityLeaveGuard* leaveGuard_ = nullptr;
  AccessibleAnnouncer* announcer_ = nullptr;
  QTimer* timer_ = nullptr;
  ColourValue backColour_ = kWindowInitialColour;
  bool closingForGood_ = false;
  QPointer<QWidget> passwordWindow_;
  QPointer<QWidget> aboutDialog_;
};

}  // namespace tollory
