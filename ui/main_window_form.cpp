/*
 * Creates the order form's controls and menus at fixed places and in their starting state, and
 * keeps plain pointers to them for MainWindow, while Qt's parent-child tree owns the objects.
 * Build() runs in the MainWindow constructor before any signal is connected, so the starting
 * values set here reach no slot. The small helpers above it set name, place and font the same way
 * for each kind of control. The tab order comes after the controls, since it links widgets that
 * must already exist. Later MainWindow writes the sheet's state into these controls, and
 * QuantityRowOf() leads from a widget back to its row.
 */
#include "ui/main_window_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "host/qt/form_fonts.h"
#include "ui/accessibility.h"
#include "ui/brand_list.h"
#include "ui/focus_frame_style.h"
#include "ui/menu_separator_style.h"
#include "ui/paint_background.h"
#include "ui/texts.h"
#include "ui/twips.h"

namespace tollory {
namespace {

constexpr QColor kGreyBox(0xC0, 0xC0, 0xC0);

QFont Arial(double points, bool bold = false, bool italic = false) {
  QFont font = FormFont("Arial", points, bold);
  font.setItalic(italic);
  return font;
}

// Returns the widget under its own type, so one expression can create, set up and store it. The
// rectangle is applied as it stands: callers pass the result of TwipsRect(), not raw twips.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, QRect twipsRect, const QFont& font) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(twipsRect);
  widget->setFont(font);
  return widget;
}

// Gives one member of a row of controls its own object name: "TxtQty" and 2 become "TxtQty_2".
QString Indexed(const char* name, int index) {
  return QString::fromLatin1(name) + u'_' + QString::number(index);
}

// The form's labels hold plain text; told so, a label does not look for markup in it, which
// would bring in the rich text engine at start-up.
QLabel* MakeLabel(QWidget* parent, int index, const QString& text, QRect rect, const QFont& font) {
  auto* label = new QLabel(parent);
  // Must come before setText(), which under the default format tests the text for markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setObjectName(Indexed("Label1", index));
  label->setGeometry(rect);
  label->setFont(font);
  return label;
}

// A menu is announced by its caption, without the access key's mark.
QMenu* AddMenu(QMenuBar* bar, QMenu* parent, const char* caption, const char* name) {
  // With a parent the new menu becomes its submenu and the bar goes unused; with null it goes on
  // the bar itself.
  QMenu* menu = parent != nullptr ? parent->addMenu(caption) : bar->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  // A copy, because remove() changes the string in place; the title keeps its mark and so its
  // access key.
  QString spoken = menu->title();
  menu->setAccessibleName(spoken.remove(u'&'));
  return menu;
}

// Quantity boxes keep the style's greyed look while disabled. Both amount kinds are read-only with
// undimmed text, and GreyAmount also gets a grey background.
enum class BoxKind { Quantity, Amount, GreyAmount };

QLineEdit* MakeBox(QWidget* parent, const QString& name, const QString& text, QRect rect,
                   const QString& accessibleName, BoxKind kind) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setGeometry(rect);
  // The text after the font: a box lays out its text anew whenever either changes.
  box->setFont(Arial(9.75));
  box->setText(text);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setAccessibleName(accessibleName);
  // Every box starts disabled. MainWindow::Mirror() later enables a quantity box when the sheet
  // makes it editable, but leaves the amount boxes as they are.
  box->setEnabled(false);
  if (kind == BoxKind::Quantity) return box;
  box->setReadOnly(true);  // so assistive tools announce the amounts as read-only
  QPalette palette = box->palette();
  // Amounts stay readable in the boxes that only ever show them.
  palette.setColor(QPalette::Disabled, QPalette::Text,
                   palette.color(QPalette::Active, QPalette::Text));
  // Set for all colour groups, since these boxes are shown disabled and a colour for the active
  // group alone would not appear.
  if (kind == BoxKind::GreyAmount) palette.setColor(QPalette::All, QPalette::Base, kGreyBox);
  box->setPalette(palette);
  return box;
}

}  // namespace

void MainWindowForm::Build(QMainWindow& window) {
  window.setObjectName("rizEdidodoz");
  window.setWindowTitle(QString::fromUtf8(texts::kMainCaption));
  area = new QWidget(&window);
  area->setObjectName("area");
  // The window resizes the area, but no layout manages what lies in it: the controls keep the
  // geometry given below at any window size.
  window.setCentralWidget(area);

  const QFont label975 = Arial(9.75, true);
  Label1[0] = MakeLabel(area, 0, texts::kSelectBrand, TwipsRect(120, 240, 2415, 375), label975);

  lstBrands = Place(new BrandList(area), "lstBrands", TwipsRect(240, 600, 1095, 1260), Arial(9.75));
  for (Brand brand : kBrands) {
    // The text doubles as the entry's key: MainWindow passes it to SelectBrand(), and
    // MirrorBrand() looks up the sheet's brand by exact match. The length is passed along, so the
    // data need not end in a null character.
    lstBrands->addItem(QString::fromUtf8(BrandListEntry(brand).data(),
                                         static_cast<qsizetype>(BrandListEntry(brand).size())));
  }
  lstBrands->setSelectionMode(QAbstractItemView::SingleSelection);
  // One line of text each: the list need not measure every item again whenever it paints.
  lstBrands->setUniformItemSizes(true);
  lstBrands->setAccessibleName(texts::kBrandList);

  // Created before the option buttons because siblings stack in order of creation; made after
  // them, the frame would cover them and take their clicks.
  Frame1 = Place(new QGroupBox(texts::kFor, area), "Frame1", TwipsRect(3120, 600, 2775, 1095),
                 Arial(12, true));
  // The option buttons lie over the frame but are not inside it.
  optAdult = Place(new QRadioButton(texts::kAdult, area), "optAdult",
                   TwipsRect(3360, 960, 1215, 375), Arial(11.25));
  optChild = Place(new QRadioButton(texts::kChildren, area), "optChild",
                   TwipsRect(4440, 960, 1215, 375), Arial(11.25));
  // The frame names the choice its two buttons make.
  SetAccessibleGroup(optAdult, Frame1);
  SetAccessibleGroup(optChild, Frame1);
  optAdult->setChecked(true);
  // The group is exclusive by default, so checking one button unchecks the other.
  auto* ageGroup = new QButtonGroup(area);
  ageGroup->addButton(optAdult);
  ageGroup->addButton(optChild);

  // Label1 is filled out of order: 0 and 7 to 10 are headings, 6 is the total's caption, i + 1 and
  // i + 11 are the signs in row i. A sixth row would store its sign in Label1[6], which the
  // total's caption then overwrites.
  Label1[7] = MakeLabel(area, 7, texts::kTypeHeading, TwipsRect(840, 2040, 615, 375), label975);
  Label1[8] = MakeLabel(area, 8, texts::kPriceHeading, TwipsRect(2520, 2040, 615, 375), label975);
  Label1[9] = MakeLabel(area, 9, texts::kQtyHeading, TwipsRect(3960, 2040, 615, 375), label975);
  Label1[10] =
      MakeLabel(area, 10, texts::kSubtotalHeading, TwipsRect(5520, 2040, 855, 375), label975);

  for (int i = 0; i < kShoeTypeCount; ++i) {
    // Rows are 480 twips apart: row 2 starts at 2400 + 960 = 3360, and its signs are Label1[3] and
    // Label1[13].
    const int y = 2400 + 480 * i;
    const QString type = QString::fromLatin1(
        kShoeTypeNames[static_cast<std::size_t>(i)].data(),
        static_cast<qsizetype>(kShoeTypeNames[static_cast<std::size_t>(i)].size()));
    auto* check = new QCheckBox(type, area);
    check->setObjectName(Indexed("chkType", i));
    // Row 0 has its own rectangle, 30 twips below its y of 2400 and 240 wider than the others, so
    // a change to the formula for y does not move it.
    check->setGeometry(i == 0 ? TwipsRect(480, 2430, 1575, 375) : TwipsRect(480, y, 1335, 375));
    check->setFont(Arial(9.75));
    // Stays disabled until Mirror() finds the row offered.
    check->setEnabled(false);
    chkType[static_cast<std::size_t>(i)] = check;

    // MainWindow also hands this box's accessible name to the announcer, so a new suffix changes
    // what is spoken when the price changes.
    TxtPrice[static_cast<std::size_t>(i)] =
        MakeBox(area, Indexed("TxtPrice", i), texts::kNoAmount, TwipsRect(2400, y, 975, 365),
                type + texts::kPriceSuffix, BoxKind::GreyAmount);
    Label1[static_cast<std::size_t>(i + 1)] =
        MakeLabel(area, i + 1, texts::kTimes, TwipsRect(3480, y + 120, 255, 255), Arial(9.75));
    TxtQty[static_cast<std::size_t>(i)] =
        MakeBox(area, Indexed("TxtQty", i), texts::kNoQuantity, TwipsRect(3720, y, 975, 365),
                type + texts::kQuantitySuffix, BoxKind::Quantity);
    Label1[static_cast<std::size_t>(i + 11)] =
        MakeLabel(area, i + 11, texts::kEquals, TwipsRect(4800, y + 120, 255, 255), Arial(9.75));
    TxtSubtotal[static_cast<std::size_t>(i)] =
        MakeBox(area, Indexed("TxtSubtotal", i), texts::kNoAmount, TwipsRect(5160, y, 1575, 365),
                type + texts::kSubtotalSuffix, BoxKind::GreyAmount);
  }

  Label1[6] =
      MakeLabel(area, 6, texts::kYourTotal, TwipsRect(1560, 5040, 1815, 375), Arial(12, true));
  TxtTotal = MakeBox(area, "TxtTotal", texts::kNoAmount, TwipsRect(3600, 5040, 1935, 375),
                     texts::kTotal, BoxKind::Amount);
  Label1[6]->setBuddy(TxtTotal);  // the total reads with its label

  CmdCalculate = Place(new QPushButton(texts::kCalculate, area), "CmdCalculate",
                       TwipsRect(2280, 5640, 1215, 495), Arial(9.75));
  CmdReset = Place(new QPushButton(texts::kReset, area), "CmdReset",
                   TwipsRect(3720, 5640, 1215, 495), Arial(9.75));
  for (QPushButton* button : {CmdCalculate, CmdReset}) button->setAutoDefault(false);

  // Empty until the first Tick(), about a second after MainWindow starts its timer.
  Label_timer = Place(new QLabel(area), "Label_timer", TwipsRect(4800, 0, 2055, 255),
                      Arial(9.75, true, true));
  Label_timer->setTextFormat(Qt::PlainText);

  // Tab order; disabled controls are passed over, so Reset comes before Calculate.
  QList<QWidget*> order{lstBrands};
  for (auto* check : chkType) order << check;
  for (auto* box : TxtQty) order << box;
  order << optAdult << optChild << TxtTotal << CmdReset << CmdCalculate;
  for (auto* box : TxtPrice) order << box;
  for (auto* box : TxtSubtotal) order << box;
  // Each call puts the second widget right after the first, so the pairs are linked from front to
  // back; in reverse, a later call would pull a widget away from the successor it already had.
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // The caption's colour frames the focus of a check box or option button.
  auto* focusStyle = new FocusFrameStyle(window.style()->name());
  // setStyle() takes no ownership. The window owns this one style, which the option buttons and
  // check boxes share.
  focusStyle->setParent(&window);
  for (QWidget* control : {static_cast<QWidget*>(optAdult), static_cast<QWidget*>(optChild)}) {
    control->setStyle(focusStyle);
  }
  for (QCheckBox* check : chkType) check->setStyle(focusStyle);

  QMenuBar* bar = window.menuBar();
  // The background colour is the form's, not the menu bar's.
  KeepHostColours(bar);
  QMenu* file = AddMenu(bar, nullptr, texts::kMenuFile, "mnuFile");
  // The menu begins with a separator, and Qt hides a leading separator while collapsing is on.
  file->setSeparatorsCollapsible(false);
  auto* separatorStyle = new MenuSeparatorStyle(window.style()->name());
  // Owned by the menu that uses it, for setStyle() would not delete it.
  separatorStyle->setParent(file);
  file->setStyle(separatorStyle);
  file->addSeparator()->setObjectName("mnuDash1");
  mnuFileExit = file->addAction(texts::kMenuExit);
  mnuFileExit->setObjectName("mnuFileExit");

  QMenu* preferences = AddMenu(bar, nullptr, texts::kMenuPreferences, "mnuPreferences");
  QMenu* colours = AddMenu(bar, preferences, texts::kMenuColors, "mnuPreferencesColors");
  mnuColorsCustom = colours->addAction(texts::kMenuCustom);
  mnuColorsCustom->setObjectName("mnuColorsCustom");
  mnuColorsDefault = colours->addAction(texts::kMenuDefault);
  mnuColorsDefault->setObjectName("mnuColorsDefault");

  QMenu* help = AddMenu(bar, nullptr, texts::kMenuHelp, "mnuHelp");
  mnuAbout = help->addAction(texts::kMenuAbout);
  mnuAbout->setObjectName("mnuAbout");
}

// Compares pointers only, so any widget that is not itself a quantity box gives -1. The leave
// guard calls this to learn which row, if any, a widget belongs to.
int MainWindowForm::QuantityRowOf(const QWidget* widget) const {
  for (int i = 0; i < kShoeTypeCount; ++i) {
    if (TxtQty[static_cast<std::size_t>(i)] == widget) return i;
  }
  return -1;
}

}  // namespace tollory
