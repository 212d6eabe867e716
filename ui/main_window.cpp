#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "core/data_file.h"
#include "core/data_file_error.h"
#include "core/price_loader.h"
#include "core/startup_message.h"
#include "host/colour_dialog.h"
#include "host/qt/clock.h"
#include "host/qt/colour_conversion.h"
#include "host/qt/message_sink.h"
#include "host/qt/normal_state_keeper.h"
#include "host/qt/plain_frame.h"
#include "host/qt/user_locale.h"
#include "host/settings_store.h"
#include "ui/about_dialog.h"
#include "ui/access_key_focus_guard.h"
#include "ui/accessibility.h"
#include "ui/accessible_announcer.h"
#include "ui/brand_list.h"
#include "ui/paint_background.h"
#include "ui/password_window.h"
#include "ui/texts.h"
#include "ui/twips.h"
#include "ui/window_place.h"

namespace tollory {
namespace {

constexpr const char* kSettingsApplication = "Radorezu";
constexpr const char* kSettingsSection = "Tavo Project";
constexpr const char* kSettingsKey = "BackColor";

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      sheet_(catalogue_, NumberFormatOf(services_.locale)) {
  // No system menu and no close, minimise or maximise button; the frame stays resizable.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  AskForPlainFrame(this);
  KeepInNormalState(this);
  InstallAccessibility();  // before the first control exists
  form_.Build(*this);
  // The menu bar gets the height the window's layout will give it at the form's width, which
  // some styles make taller than its size hint.
  const QRect innerArea = TwipsRect(4560, 3120, 6975, 6195);
  const int menuWidth = std::max(innerArea.width(), menuBar()->minimumWidth());
  const int menuHeight = menuBar()->heightForWidth(menuWidth);
  PlaceWindow(this, innerArea, menuHeight >= 0 ? menuHeight : menuBar()->sizeHint().height());

  connect(form_.lstBrands, &QListWidget::itemSelectionChanged, this, [this] {
    const auto selected = form_.lstBrands->selectedItems();
    Show(sheet_.SelectBrand(selected.isEmpty() ? std::string()
                                               : selected.first()->text().toStdString()));
  });
  // A click runs the brand choice even when it selects what was selected already.
  connect(form_.lstBrands, &BrandList::selectedEntryClicked, this,
          [this](QListWidgetItem* item) { Show(sheet_.SelectBrand(item->text().toStdString())); });
  connect(form_.optAdult, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Show(sheet_.SelectAgeGroup(AgeGroup::Adult));
  });
  connect(form_.optChild, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Show(sheet_.SelectAgeGroup(AgeGroup::Children));
  });
  for (int i = 0; i < kShoeTypeCount; ++i) {
    // Toggled rather than clicked: assistive tools tick a box without clicking it.
    connect(form_.chkType[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
            [this, i](bool checked) {
              Show(sheet_.ToggleRow(i, checked));
              // A tick the sheet refused (a row not offered) does not stay on the box.
              QCheckBox* box = form_.chkType[static_cast<std::size_t>(i)];
              if (box->isChecked() != sheet_.Row(i).checked) {
                const QSignalBlocker blocker(box);
                box->setChecked(sheet_.Row(i).checked);
              }
            });
    QLineEdit* box = form_.TxtQty[static_cast<std::size_t>(i)];
    // textChanged, not textEdited: assistive tools edit through setText. The sheet's own
    // text coming back from Mirror() changes nothing.
    connect(box, &QLineEdit::textChanged, this, [this, i](const QString& text) {
      sheet_.SetQuantityText(i, text.toStdString());
      if (leaveGuard_ != nullptr) leaveGuard_->Edited(i);
    });
    box->installEventFilter(this);
  }
  // Amounts change where the focus is not; a screen reader hears them all the same.
  announcer_ = new AccessibleAnnouncer(this);
  for (int i = 0; i < kShoeTypeCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    announcer_->Watch(form_.TxtPrice[index], form_.TxtPrice[index]->accessibleName());
    announcer_->Watch(form_.TxtSubtotal[index], form_.TxtSubtotal[index]->accessibleName());
  }
  announcer_->Watch(form_.TxtTotal, form_.Label1[6]->text().trimmed());
  connect(form_.CmdCalculate, &QPushButton::clicked, this, [this] {
    const Outcome outcome = sheet_.CalculateTotal();
    Show(outcome);
    // A total that did not change is said all the same: Calculate ran.
    if (outcome.messages.empty()) announcer_->Repeat(form_.TxtTotal);
  });
  connect(form_.CmdReset, &QPushButton::clicked, this, [this] {
    Show(sheet_.ResetSheet());
    // The next order starts with its brand.
    form_.lstBrands->setFocus(Qt::OtherFocusReason);
  });

  // The keyboard stays in the form after an access key, whatever a screen reader does.
  new AccessKeyFocusGuard(menuBar(), form_.area);

  connect(form_.mnuFileExit, &QAction::triggered, this, &MainWindow::OnFileExit);
  connect(form_.mnuColorsCustom, &QAction::triggered, this, &MainWindow::OnColorsCustom);
  connect(form_.mnuColorsDefault, &QAction::triggered, this, &MainWindow::OnColorsDefault);
  connect(form_.mnuAbout, &QAction::triggered, this, &MainWindow::OnHelpAbout);

  leaveGuard_ = new QuantityLeaveGuard(
      this, [this](const QWidget* widget) { return form_.QuantityRowOf(widget); },
      [this](int row) { return CheckQuantity(row); });

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &MainWindow::Tick);
  timer_->start();

  if (auto initial = ResolveColour(kWindowInitialColour, services_.systemColours)) {
    PaintBackground(this, *initial);
    PaintBackground(form_.area, *initial);
  }
}

// The exit lock and the About dialog have no parent, so that they stack and close apart from
// this window; they are still this window's, and go with it however the program ends.
MainWindow::~MainWindow() {
  delete passwordWindow_.data();
  delete aboutDialog_.data();
}

bool MainWindow::Load() {
  RestoreBackColor();
  try {
    LoadPricesAdult(catalogue_, services_.dataFolder);
    LoadPricesChild(catalogue_, services_.dataFolder);
  } catch (const DataFileError& error) {
    services_.messages.ShowMessage(
        StartupFailureMessage(error, services_.dataFolder, services_.samplesFolder), this);
    return false;
  }
  return true;
}

void MainWindow::Show(const Outcome& outcome) {
  Mirror(outcome.changes);
  for (const std::string& message : outcome.messages) services_.messages.ShowMessage(message, this);
  if (outcome.focusQuantity) FocusQuantity(*outcome.focusQuantity);
}

void MainWindow::Mirror(const SheetChanges& changes) {
  for (int i = 0; i < kShoeTypeCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const OrderRow& row = sheet_.Row(i);
    if (changes.Row(i, kChecked)) {
      const QSignalBlocker blocker(form_.chkType[index]);
      form_.chkType[index]->setChecked(row.checked);
    }
    if (changes.Row(i, kOffered)) form_.chkType[index]->setEnabled(row.offered);
    if (changes.Row(i, kQuantityText)) form_.TxtQty[index]->setText(FromStd(row.quantityText));
    if (changes.Row(i, kQuantityEditable)) form_.TxtQty[index]->setEnabled(row.quantityEditable);
    if (changes.Row(i, kPriceText)) form_.TxtPrice[index]->setText(FromStd(row.priceText));
    if (changes.Row(i, kSubtotalText)) form_.TxtSubtotal[index]->setText(FromStd(row.subtotalText));
  }
  if (changes.ageGroup) {
    const QSignalBlocker adult(form_.optAdult);
    const QSignalBlocker child(form_.optChild);
    (sheet_.ageGroup() == AgeGroup::Adult ? form_.optAdult : form_.optChild)->setChecked(true);
  }
  if (changes.brandText) MirrorBrand();
  if (changes.totalText) form_.TxtTotal->setText(FromStd(sheet_.totalText()));
}

void MainWindow::MirrorBrand() {
  // Only the list's own signals are blocked, not its selection model's: the view still
  // repaints just the items whose selection changed.
  const QSignalBlocker blocker(form_.lstBrands);
  const auto matches = form_.lstBrands->findItems(FromStd(sheet_.brandText()), Qt::MatchExactly);
  if (matches.isEmpty()) {
    form_.lstBrands->clearSelection();
    form_.lstBrands->setCurrentItem(nullptr);
  } else {
    form_.lstBrands->setCurrentItem(matches.first());
  }
}

void MainWindow::FocusQuantity(ShoeType i) {
  QLineEdit* box = form_.TxtQty[static_cast<std::size_t>(i)];
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

QuantityLeaveGuard::Verdict MainWindow::CheckQuantity(ShoeType i) {
  const Outcome outcome = sheet_.CheckQuantity(i);
  Show(outcome);
  return {!outcome.messages.empty(), outcome.focusQuantity.has_value()};
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Entering a quantity box selects its text, so a typed digit replaces the "0".
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
      QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) box->selectAll();
      });
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Tick() {
  form_.Label_timer->setText(GeneralDateTimeText(services_.clock.Now(), services_.locale));
}

QColor MainWindow::BackColor() const { return palette().color(QPalette::Window); }

bool MainWindow::ApplyBackColor(ColourValue colour) {
  const auto resolved = ResolveColour(colour, services_.systemColours);
  if (!resolved) return false;
  backColour_ = colour;
  PaintBackground(this, *resolved);
  PaintBackground(form_.area, *resolved);
  PaintBackground(form_.Label_timer, *resolved);
  PaintBackground(form_.Frame1, *resolved);
  PaintBackground(form_.optAdult, *resolved);
  PaintBackground(form_.optChild, *resolved);
  for (QLabel* label : form_.Label1) PaintBackground(label, *resolved);
  for (QCheckBox* check : form_.chkType) PaintBackground(check, *resolved);
  return true;
}

void MainWindow::RestoreBackColor() {
  const std::string stored = services_.settings.Read(kSettingsApplication, kSettingsSection,
                                                     kSettingsKey, ColourText(kFirstStartColour));
  // A text that is no colour this host can show counts as nothing stored; it stays in the
  // store until the next Custom replaces it.
  const auto value = ParseColourText(stored);
  if (!value || !ApplyBackColor(*value)) ApplyBackColor(kFirstStartColour);
}

void MainWindow::OnColorsCustom() {
  try {
    const auto current = ResolveColour(backColour_, services_.systemColours);
    const auto chosen = services_.colourDialog.ShowColor(
        static_cast<std::uint32_t>(ColourValueOf(current.value_or(BackColor()))));
    if (!chosen) return;  // cancelled: nothing painted, stored or said
    if (!ApplyBackColor(static_cast<ColourValue>(*chosen))) {
      throw std::runtime_error("the dialog gave a colour this host cannot show");
    }
    if (!services_.settings.Write(kSettingsApplication, kSettingsSection, kSettingsKey,
                                  ColourText(backColour_))) {
      throw std::runtime_error("the colour setting was not stored");
    }
    // The new colour by ear, as the eye sees it change.
    const QColor painted = BackColor();
    announcer_->Say(QString::fromUtf8(texts::kColourChosenFormat)
                        .arg(painted.red())
                        .arg(painted.green())
                        .arg(painted.blue()));
  } catch (const std::exception&) {
    services_.messages.ShowMessage(texts::kUnexpectedError, this);
  }
}

// A desktop without a button-face colour keeps the colour it has.
void MainWindow::OnColorsDefault() {
  if (ApplyBackColor(kButtonFaceColour)) announcer_->Say(QString::fromUtf8(texts::kColourDefault));
}

namespace {

// Brings an open window to the front as it is.
void Raise(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

void MainWindow::OnFileExit() {
  if (passwordWindow_) {
    Raise(passwordWindow_);
    return;
  }
  // A window of its own, not a child of this one: it closes after this window does.
  auto* window = new PasswordWindow(services_.messages, services_.dataFolder / kPasswordFileName,
                                    services_.locale.decimalPoint().toStdString(), BackColor(),
                                    [this] { CloseForGood(); });
  AskToBePlacedByOwner(window, this);
  passwordWindow_ = window;
  Raise(window);
}

void MainWindow::OnHelpAbout() {
  if (aboutDialog_) {
    Raise(aboutDialog_);
    return;
  }
  auto* dialog = new AboutDialog(services_.messages, services_.registry, services_.programStarter,
                                 services_.files, services_.ownSysInfo);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // It outlives the form, so it is no child of it.
  AskToBePlacedByOwner(dialog, this);
  aboutDialog_ = dialog;
  Raise(dialog);
}

void MainWindow::CloseForGood() {
  if (closingForGood_) return;
  closingForGood_ = true;
  timer_->stop();
  close();
  emit closedForGood();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Only the exit lock and the host's own shutdown may close the order form.
  if (closingForGood_) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace tollory
