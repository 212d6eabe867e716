// The main window's menus with the real windows they open: the colour preference, the exit
// lock and the About dialog.

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/colour_value.h"
#include "host/qt/qt_settings_store.h"
#include "tests/support/main_window_harness.h"
#include "ui/twips.h"

namespace tollory::testing {
namespace {

constexpr const char* kGoodbye = "Thank you for using Tollory Shoes System.  Please come again.";
constexpr const char* kIncorrect = "Incorrect password!!!  System won't terminate.";
constexpr const char* kUnexpected =
    "Unexpected error has occurred\r\nPlease contact support person";
constexpr std::uint32_t kBlue = 0xFF0000;  // 0x00BBGGRR

// Clicks through the menus by their texts, as a user would with the mouse.
void Choose(QMainWindow& window, const QStringList& path) {
  QMenuBar* bar = window.menuBar();
  QAction* top = nullptr;
  for (QAction* action : bar->actions()) {
    if (action->text() == path.first()) top = action;
  }
  QVERIFY2(top != nullptr, qPrintable(path.first()));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
  for (qsizetype i = 1; i < path.size(); ++i) {
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* item = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == path[i]) item = action;
    }
    QVERIFY2(item != nullptr, qPrintable(path[i]));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    if (item->menu() != nullptr) QTRY_COMPARE(QApplication::activePopupWidget(), item->menu());
  }
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

// Preferences, Colors, Custom, with the colour dialog answering `answer` (nothing: Cancel).
void ChooseCustom(MainWindowHarness& h, std::optional<std::uint32_t> answer) {
  h.colourDialog.answer = answer;
  Choose(*h.window, {"&Preferences", "&Colors", "Custom"});
}
void ChooseDefault(MainWindowHarness& h) {
  Choose(*h.window, {"&Preferences", "&Colors", "Default"});
}
void ChooseExit(MainWindowHarness& h) { Choose(*h.window, {"&File", "E&xit"}); }

QColor WindowColour(const QWidget* widget) { return widget->palette().color(QPalette::Window); }

// A point of the inner area with no control on it.
QColor BackgroundPixel(MainWindowHarness& h) {
  QWidget* area = h.Find("area");
  return area->grab().toImage().pixelColor(area->width() - 4, area->height() - 4);
}

QWidget* TopLevel(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) return widget;
  }
  return nullptr;
}

// Back to the order form from another of the program's windows.
void ActivateMainWindow(MainWindowHarness& h) {
  h.window->raise();
  // A window manager may pass over a request that comes too soon after another window of
  // the program took the focus; the request is made again until it is granted.
  QTRY_VERIFY((h.window->activateWindow(), QApplication::activeWindow() == h.window.get()));
}

std::string StoredColour(SettingsStore& store) {
  return store.Read("Radorezu", "Tavo Project", "BackColor", "(nothing)");
}

}  // namespace

class MainWindowMenusTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void firstStartIsRed();
  void customColourIsPaintedStoredAndRestored();
  void cancelChangesNothing();
  void defaultPaintsButtonFaceAndStoresNothing();
  void failedStoreShowsOneMessageAndKeepsThePaint();
  void storedTextThatIsNoColour_data();
  void storedTextThatIsNoColour();
  void passwordWindowTakesTheColourWhenItOpens();
  void rightPasswordClosesBothAfterTheGoodbye();
  void wrongThenRightPassword();
  void exitAgainBringsTheSameWindowBack();
  void aboutDialogOutlivesTheMainWindow();
  void innerAreasLieWhereTheFormPutsThem();
  void fileMenuDrawsItsLeadingSeparator();
  void windowsItOpenedGoWithIt_data();
  void windowsItOpenedGoWithIt();
};

// A failed case must not leave its windows to the next one.
void MainWindowMenusTest::cleanup() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "FrmPassword" || widget->objectName() == "frmAbout")
      widget->close();
  }
  QTRY_VERIFY(TopLevel("FrmPassword") == nullptr && TopLevel("frmAbout") == nullptr);
}

void MainWindowMenusTest::firstStartIsRed() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QCOMPARE(BackgroundPixel(h), QColor(Qt::red));
  for (const char* name : {"Label_timer", "Frame1", "optAdult", "optChild", "Label1_0", "Label1_15",
                           "chkType_0", "chkType_4"}) {
    QCOMPARE(WindowColour(h.Find(name)), QColor(Qt::red));
    QVERIFY2(h.Find(name)->autoFillBackground(), name);
  }
  // Text boxes, the list and the buttons keep their own colours.
  for (const char* name : {"TxtQty_0", "TxtTotal", "lstBrands", "CmdReset"}) {
    QVERIFY2(!h.Find(name)->autoFillBackground(), name);
    const QImage image = h.Find(name)->grab().toImage();
    QVERIFY2(image.pixelColor(image.width() / 2, image.height() / 2) != QColor(Qt::red), name);
  }
  QCOMPARE(h.Box("TxtPrice", 0)->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
}

void MainWindowMenusTest::customColourIsPaintedStoredAndRestored() {
  QTemporaryDir config;
  QtSettingsStore store(config.path());
  {
    MainWindowHarness h(kAdultPrices, kChildPrices, &store);
    QVERIFY(h.Start());
    ChooseCustom(h, kBlue);
    QCOMPARE(h.colourDialog.shownWith, (std::vector<std::uint32_t>{255}));  // opened on red
    QCOMPARE(BackgroundPixel(h), QColor(Qt::blue));
    QCOMPARE(WindowColour(h.Find("chkType_2")), QColor(Qt::blue));
    QCOMPARE(StoredColour(store), std::to_string(kBlue));
    QVERIFY(h.messages.shown.empty());
  }
  MainWindowHarness next(kAdultPrices, kChildPrices, &store);
  QVERIFY(next.Start());
  QCOMPARE(BackgroundPixel(next), QColor(Qt::blue));
}

void MainWindowMenusTest::cancelChangesNothing() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  ChooseCustom(h, std::nullopt);
  QCOMPARE(h.colourDialog.shownWith.size(), std::size_t{1});
  QCOMPARE(BackgroundPixel(h), QColor(Qt::red));
  QCOMPARE(StoredColour(h.settings), std::string("(nothing)"));
  QVERIFY(h.messages.shown.empty());
}

void MainWindowMenusTest::defaultPaintsButtonFaceAndStoresNothing() {
  QTemporaryDir config;
  QtSettingsStore store(config.path());
  MainWindowHarness h(kAdultPrices, kChildPrices, &store);
  QVERIFY(h.Start());
  ChooseCustom(h, kBlue);
  ChooseDefault(h);
  const QColor buttonFace(0xF0, 0xF0, 0xF0);  // the fake desktop's colour 15
  QCOMPARE(BackgroundPixel(h), buttonFace);
  QCOMPARE(WindowColour(h.Find("Label1_6")), buttonFace);
  QCOMPARE(StoredColour(store), std::to_string(kBlue));

  MainWindowHarness next(kAdultPrices, kChildPrices, &store);
  QVERIFY(next.Start());
  QCOMPARE(BackgroundPixel(next), QColor(Qt::blue));
}

void MainWindowMenusTest::failedStoreShowsOneMessageAndKeepsThePaint() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  h.ownSettings.failWrites = true;
  ChooseCustom(h, kBlue);
  QCOMPARE(h.messages.shown, (std::vector<std::string>{kUnexpected}));
  QCOMPARE(BackgroundPixel(h), QColor(Qt::blue));  // painted before the store failed

  h.messages.shown.clear();
  h.colourDialog.fail = true;
  ChooseCustom(h, kBlue);
  QCOMPARE(h.messages.shown, (std::vector<std::string>{kUnexpected}));
  QCOMPARE(BackgroundPixel(h), QColor(Qt::blue));
}

void MainWindowMenusTest::storedTextThatIsNoColour_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QColor>("painted");
  QTest::newRow("letters") << "blue" << QColor(Qt::red);
  QTest::newRow("beyond-32-bits") << "4294967296" << QColor(Qt::red);
  QTest::newRow("fraction") << "255.5" << QColor(Qt::red);
  QTest::newRow("unknown-system-colour")
      << QString::number(static_cast<qint32>(0x80000063u)) << QColor(Qt::red);
  QTest::newRow("button-face") << QString::number(static_cast<qint32>(0x8000000Fu))
                               << QColor(0xF0, 0xF0, 0xF0);
  QTest::newRow("green") << "65280" << QColor(Qt::green);
}

void MainWindowMenusTest::storedTextThatIsNoColour() {
  QFETCH(QString, stored);
  QFETCH(QColor, painted);
  FakeSettings store;
  store.values[{"Radorezu", "Tavo Project", "BackColor"}] = stored.toStdString();
  MainWindowHarness h(kAdultPrices, kChildPrices, &store);
  QVERIFY(h.Start());
  QCOMPARE(BackgroundPixel(h), painted);
  QCOMPARE(StoredColour(store), stored.toStdString());  // left for the next Custom to replace
}

void MainWindowMenusTest::passwordWindowTakesTheColourWhenItOpens() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  ChooseCustom(h, kBlue);
  ChooseExit(h);
  QTRY_VERIFY(TopLevel("FrmPassword") != nullptr);
  QWidget* password = TopLevel("FrmPassword");
  QCOMPARE(WindowColour(password), QColor(Qt::blue));
  QCOMPARE(WindowColour(password->findChild<QLabel*>("Label1")), QColor(Qt::blue));

  // A window already open keeps the colour it took.
  ActivateMainWindow(h);
  ChooseDefault(h);
  QCOMPARE(WindowColour(password), QColor(Qt::blue));
  password->close();
}

void MainWindowMenusTest::rightPasswordClosesBothAfterTheGoodbye() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QSignalSpy closed(h.window.get(), &MainWindow::closedForGood);
  ChooseExit(h);
  QTRY_VERIFY(TopLevel("FrmPassword") != nullptr);
  QWidget* password = TopLevel("FrmPassword");
  QVERIFY(QTest::qWaitForWindowActive(password));
  bool bothOpenAtGoodbye = false;
  h.messages.whileShown = [&](const std::string&, QWidget*) {
    bothOpenAtGoodbye = h.window->isVisible() && TopLevel("FrmPassword") != nullptr;
  };
  auto* box = password->findChild<QLineEdit*>("txtPwd");
  QTRY_VERIFY(box->hasFocus());
  box->selectAll();
  QTest::keyClicks(box, "Secret");
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(h.messages.shown, (std::vector<std::string>{kGoodbye}));
  QVERIFY(bothOpenAtGoodbye);
  QCOMPARE(closed.count(), 1);
  QVERIFY(!h.window->isVisible());
  QTRY_VERIFY(TopLevel("FrmPassword") == nullptr);
}

void MainWindowMenusTest::wrongThenRightPassword() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  ChooseExit(h);
  QTRY_VERIFY(TopLevel("FrmPassword") != nullptr);
  QWidget* password = TopLevel("FrmPassword");
  QVERIFY(QTest::qWaitForWindowActive(password));
  auto* box = password->findChild<QLineEdit*>("txtPwd");
  box->selectAll();
  QTest::keyClicks(box, "secret");
  QTest::mouseClick(password->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  QCOMPARE(h.messages.shown, (std::vector<std::string>{kIncorrect}));
  QVERIFY(h.window->isVisible());
  QCOMPARE(box->text(), QString("secret"));

  // The order form is still usable while the password window is open.
  ActivateMainWindow(h);
  h.ClickBrand("Nike");
  QVERIFY(h.Check(0)->isEnabled());

  password->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(password));
  box->selectAll();
  QTest::keyClicks(box, "Secret");
  QTest::mouseClick(password->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  QCOMPARE(h.messages.shown, (std::vector<std::string>{kIncorrect, kGoodbye}));
  QVERIFY(!h.window->isVisible());
}

void MainWindowMenusTest::exitAgainBringsTheSameWindowBack() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  ChooseExit(h);
  QTRY_VERIFY(TopLevel("FrmPassword") != nullptr);
  QPointer<QWidget> first = TopLevel("FrmPassword");
  auto* box = first->findChild<QLineEdit*>("txtPwd");
  box->setText("half typed");
  ActivateMainWindow(h);
  ChooseExit(h);
  QTRY_VERIFY(QApplication::activeWindow() == first);
  QCOMPARE(TopLevel("FrmPassword"), first.data());
  QCOMPARE(box->text(), QString("half typed"));

  // Its own close button closes only it; the next Exit opens it afresh.
  first->close();
  QTRY_VERIFY(first.isNull());
  QVERIFY(h.window->isVisible());
  ChooseExit(h);
  QTRY_VERIFY(TopLevel("FrmPassword") != nullptr);
  QCOMPARE(TopLevel("FrmPassword")->findChild<QLineEdit*>("txtPwd")->text(), QString("Text1"));
  TopLevel("FrmPassword")->close();
}

void MainWindowMenusTest::aboutDialogOutlivesTheMainWindow() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  Choose(*h.window, {"&Help", "&About..."});
  QTRY_VERIFY(TopLevel("frmAbout") != nullptr);
  QPointer<QWidget> about = TopLevel("frmAbout");
  QCOMPARE(h.window->openAboutDialog(), about.data());
  ActivateMainWindow(h);
  Choose(*h.window, {"&Help", "&About..."});
  QCOMPARE(TopLevel("frmAbout"), about.data());  // brought to the front, not opened again

  ActivateMainWindow(h);
  ChooseExit(h);
  QTRY_VERIFY(TopLevel("FrmPassword") != nullptr);
  QWidget* password = TopLevel("FrmPassword");
  QVERIFY(QTest::qWaitForWindowActive(password));
  auto* box = password->findChild<QLineEdit*>("txtPwd");
  box->selectAll();
  QTest::keyClicks(box, "Secret");
  QTest::keyClick(box, Qt::Key_Return);
  QVERIFY(!h.window->isVisible());
  QVERIFY(about && about->isVisible());
  QCOMPARE(h.window->openAboutDialog(), about.data());  // what keeps the program running
  about->close();
  QTRY_VERIFY(about.isNull());
}

// One rule for the three windows: the inner area's top-left corner at the form's place, the
// main window's below its menu bar, on a screen that holds them all.
void MainWindowMenusTest::innerAreasLieWhereTheFormPutsThem() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QTRY_COMPARE(h.Find("area")->mapToGlobal(QPoint(0, 0)), TwipsRect(4560, 3120, 0, 0).topLeft());
  Choose(*h.window, {"&Help", "&About..."});
  QTRY_VERIFY(TopLevel("frmAbout") != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(TopLevel("frmAbout")));
  QTRY_COMPARE(TopLevel("frmAbout")->mapToGlobal(QPoint(0, 0)),
               TwipsRect(2340, 1935, 0, 0).topLeft());
  ActivateMainWindow(h);
  ChooseExit(h);
  QTRY_VERIFY(TopLevel("FrmPassword") != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(TopLevel("FrmPassword")));
  QTRY_COMPARE(TopLevel("FrmPassword")->mapToGlobal(QPoint(0, 0)),
               TwipsRect(6060, 4950, 0, 0).topLeft());
  // Placing the others moved nothing of the main window.
  QCOMPARE(h.Find("area")->mapToGlobal(QPoint(0, 0)), TwipsRect(4560, 3120, 0, 0).topLeft());
}

// The separator above Exit is a line one can see, on the menu as it opens.
void MainWindowMenusTest::fileMenuDrawsItsLeadingSeparator() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QMenuBar* bar = h.window->menuBar();
  QTest::keyClick(h.window.get(), Qt::Key_F, Qt::AltModifier);
  QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QCOMPARE(menu->title(), QStringLiteral("&File"));
  QAction* separator = menu->findChild<QAction*>("mnuDash1");
  if (separator == nullptr) {
    for (QAction* action : menu->actions()) {
      if (action->objectName() == "mnuDash1") separator = action;
    }
  }
  QVERIFY(separator != nullptr);
  QCOMPARE(menu->actions().first(), separator);
  const QRect place = menu->actionGeometry(separator);
  QVERIFY2(place.height() >= 5, qPrintable(QString::number(place.height())));
  // Down the middle of the separator: its edge is the menu's background, and some pixel
  // stands out from it clearly.
  const QImage image = menu->grab().toImage();
  const int x = place.center().x();
  const QColor edge = image.pixelColor(x, place.top());
  int strongest = 0;
  for (int y = place.top(); y <= place.bottom(); ++y) {
    strongest =
        std::max(strongest, std::abs(image.pixelColor(x, y).lightness() - edge.lightness()));
  }
  QVERIFY2(strongest >= 40, qPrintable(QString::number(strongest)));
  QTest::keyClick(menu, Qt::Key_Escape);
  QTest::keyClick(bar, Qt::Key_Escape);
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

void MainWindowMenusTest::windowsItOpenedGoWithIt_data() {
  QTest::addColumn<bool>("rightPassword");
  // A signal or the end of the session: the program ends with both windows open.
  QTest::newRow("ended at once") << false;
  // The exit lock is on its way out when the program ends; the About dialog stays open.
  QTest::newRow("right password") << true;
}

void MainWindowMenusTest::windowsItOpenedGoWithIt() {
  QFETCH(bool, rightPassword);
  MainWindowHarness h;
  QVERIFY(h.Start());
  Choose(*h.window, {"&Help", "&About..."});
  QTRY_VERIFY(TopLevel("frmAbout") != nullptr);
  QPointer<QWidget> about = TopLevel("frmAbout");
  ActivateMainWindow(h);
  ChooseExit(h);
  QTRY_VERIFY(TopLevel("FrmPassword") != nullptr);
  QPointer<QWidget> password = TopLevel("FrmPassword");
  if (rightPassword) {
    QVERIFY(QTest::qWaitForWindowActive(password));
    auto* box = password->findChild<QLineEdit*>("txtPwd");
    box->selectAll();
    QTest::keyClicks(box, "Secret");
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!h.window->isVisible());
  }
  QVERIFY(about);

  // What main() does when its event loop has returned, without another turn of the loop.
  h.window.reset();
  QVERIFY(password.isNull());
  QVERIFY(about.isNull());
}

}  // namespace tollory::testing

QTEST_MAIN(tollory::testing::MainWindowMenusTest)
#include "main_window_menus_test.moc"
