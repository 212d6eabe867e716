#include <sys/stat.h>
#include <QAccessible>
#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

#include <map>

#include "core/messages.h"
#include "host/qt/clock.h"
#include "tests/support/hostile_files.h"
#include "tests/support/main_window_harness.h"
#include "tests/support/message_boxes.h"
#include "ui/twips.h"

namespace tollory::testing {

using Messages = std::vector<std::string>;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startsAsAnEmptyOrderForm();
  void layoutFollowsTheForm();
  void wholeOrderByMouse();
  void wholeOrderByKeyboard();
  void wholeOrderByTheFewestKeys();
  void brandListKeysAndClicks_data();
  void brandListKeysAndClicks();
  void quantityIsCheckedBeforeCalculate();
  void rejectedQuantityShowsOnceAndKeepsFocus();
  void rejectedQuantityByTab();
  void negativeQuantityStillHandlesTheClick();
  void menuChoiceRunsNoCheck();
  void assistiveToggleRunsTheRowOperation();
  void assistiveEditReachesTheSheet();
  void boxEventLoopsGiveOneCheckPerLeave();
  void realMessageBoxesGiveOneCheckPerLeave();
  void childrenRowsEditableBeforeTicking();
  void ageGroupSwitchClearsTheOrder();
  void refusesCloseRequests();
  void clockShowsTheGeneralDateAndTime();
  void generalDateTimeText_data();
  void generalDateTimeText();
  void startupFailsOnBadPriceFiles_data();
  void startupFailsOnBadPriceFiles();
  void startupRefusesWhatIsNoPriceFile_data();
  void startupRefusesWhatIsNoPriceFile();
  void startupMessageNamesTheSamples_data();
  void startupMessageNamesTheSamples();
};

void MainWindowTest::startsAsAnEmptyOrderForm() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QCOMPARE(h.window->windowTitle(), QString("Tollory Feet - Dellimar's Shoe Store"));
  QVERIFY(h.Find<QRadioButton>("optAdult")->isChecked());
  QVERIFY(!h.Find<QRadioButton>("optChild")->isChecked());
  QVERIFY(h.Find<QListWidget>("lstBrands")->selectedItems().isEmpty());
  for (int i = 0; i < kShoeTypeCount; ++i) {
    QVERIFY(!h.Check(i)->isEnabled());
    QVERIFY(!h.Check(i)->isChecked());
    QCOMPARE(h.Box("TxtPrice", i)->text(), QString("$0.00"));
    QCOMPARE(h.Box("TxtQty", i)->text(), QString("0"));
    QCOMPARE(h.Box("TxtSubtotal", i)->text(), QString("$0.00"));
    QVERIFY(!h.Box("TxtQty", i)->isEnabled());
  }
  QCOMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$0.00"));
  QVERIFY(!h.Find<QLineEdit>("TxtTotal")->isEnabled());
  QCOMPARE(h.Find<QLabel>("Label_timer")->text(), QString());
  QTRY_COMPARE(QApplication::focusWidget(), h.Find("lstBrands"));

  // A disabled check box ignores the click.
  QTest::mouseClick(h.Check(3), Qt::LeftButton);
  QVERIFY(!h.Check(3)->isChecked());
  QVERIFY(h.messages.shown.empty());
}

void MainWindowTest::layoutFollowsTheForm() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  struct Expected {
    const char* name;
    QRect twips;
  };
  const Expected expected[] = {
      {"Label1_0", TwipsRect(120, 240, 2415, 375)},
      {"lstBrands", TwipsRect(240, 600, 1095, 1260)},
      {"Frame1", TwipsRect(3120, 600, 2775, 1095)},
      {"optChild", TwipsRect(4440, 960, 1215, 375)},
      {"chkType_0", TwipsRect(480, 2430, 1575, 375)},
      {"chkType_4", TwipsRect(480, 4320, 1335, 375)},
      {"TxtPrice_2", TwipsRect(2400, 3360, 975, 365)},
      {"Label1_3", TwipsRect(3480, 3480, 255, 255)},
      {"TxtQty_4", TwipsRect(3720, 4320, 975, 365)},
      {"Label1_15", TwipsRect(4800, 4440, 255, 255)},
      {"TxtSubtotal_1", TwipsRect(5160, 2880, 1575, 365)},
      {"TxtTotal", TwipsRect(3600, 5040, 1935, 375)},
      {"CmdCalculate", TwipsRect(2280, 5640, 1215, 495)},
      {"Label_timer", TwipsRect(4800, 0, 2055, 255)},
  };
  for (const Expected& e : expected) {
    QWidget* widget = h.Find(e.name);
    QVERIFY2(widget != nullptr, e.name);
    QCOMPARE(widget->geometry(), e.twips);
  }
  QCOMPARE(h.Find<QLabel>("Label1_6")->text(), QString("Your Total is:  "));
  QVERIFY(h.Find<QLineEdit>("TxtQty_0")->alignment() & Qt::AlignRight);
  QCOMPARE(h.Find<QLineEdit>("TxtQty_3")->accessibleName(), QString("Running quantity"));
  QCOMPARE(h.Find<QLineEdit>("TxtPrice_0")->accessibleName(), QString("Crosstrainers price"));
  QCOMPARE(h.Find<QListWidget>("lstBrands")->accessibleName(), QString("Brand"));
  QCOMPARE(h.Find("area")->size(), QSize(Twips(6975), Twips(6195)));

  const Qt::WindowFlags flags = h.window->windowFlags();
  QVERIFY(!(flags & Qt::WindowCloseButtonHint));
  QVERIFY(!(flags & Qt::WindowSystemMenuHint));
  QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

  QStringList menus;
  for (QAction* action : h.window->menuBar()->actions()) menus << action->text();
  QCOMPARE(menus, (QStringList{"&File", "&Preferences", "&Help"}));
  for (const char* name : {"mnuFileExit", "mnuColorsCustom", "mnuColorsDefault", "mnuAbout"}) {
    QVERIFY2(h.window->findChild<QAction*>(name) != nullptr, name);
  }

  // Resizing the frame leaves the controls where they are.
  h.window->resize(h.window->width() + 120, h.window->height() + 90);
  QTRY_COMPARE(h.Find("CmdReset")->geometry(), TwipsRect(3720, 5640, 1215, 495));
}

void MainWindowTest::wholeOrderByMouse() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  h.ClickBrand("Nike");
  for (int i = 0; i < kShoeTypeCount; ++i) QVERIFY(h.Check(i)->isEnabled());

  QTest::mouseClick(h.Check(3), Qt::LeftButton);
  QVERIFY(h.Check(3)->isChecked());
  QCOMPARE(h.Box("TxtPrice", 3)->text(), QString("$95.00"));
  QVERIFY(h.Box("TxtQty", 3)->isEnabled());

  h.TypeInto(h.Box("TxtQty", 3), "2");
  QTest::mouseClick(h.Check(0), Qt::LeftButton);  // leaving the box checks it
  QCOMPARE(h.Box("TxtSubtotal", 3)->text(), QString("$190.00"));
  h.TypeInto(h.Box("TxtQty", 0), "1");
  QTest::mouseClick(h.Find("CmdCalculate"), Qt::LeftButton);
  QCOMPARE(h.Box("TxtSubtotal", 0)->text(), QString("$65.00"));
  QCOMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$255.00"));
  QVERIFY(h.messages.shown.empty());

  QTest::mouseClick(h.Find("CmdReset"), Qt::LeftButton);
  QCOMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$0.00"));
  QVERIFY(h.Find<QListWidget>("lstBrands")->selectedItems().isEmpty());
  QCOMPARE(h.Box("TxtSubtotal", 3)->text(), QString("$0.00"));
  // No brand is chosen any more: no row is offered.
  for (int i = 0; i < kShoeTypeCount; ++i) QVERIFY(!h.Check(i)->isEnabled());
}

void MainWindowTest::wholeOrderByKeyboard() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  auto* list = h.Find<QListWidget>("lstBrands");
  QTRY_VERIFY(list->hasFocus());
  QTest::keyClick(list, Qt::Key_Home);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);

  // Tab walks the enabled controls in the form's order.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), h.Check(0));
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), h.Check(3));
  QTest::keyClick(h.Check(3), Qt::Key_Space);
  QVERIFY(h.Check(3)->isChecked());
  QCOMPARE(h.Box("TxtPrice", 3)->text(), QString("$95.00"));  // Nike's
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Walking
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the only enabled quantity box
  QCOMPARE(QApplication::focusWidget(), h.Box("TxtQty", 3));
  QTRY_COMPARE(h.Box("TxtQty", 3)->selectedText(), QString("0"));
  QTest::keyClicks(h.Box("TxtQty", 3), "3");
  QTest::keyClick(h.Box("TxtQty", 3), Qt::Key_Tab);
  QCOMPARE(h.Box("TxtSubtotal", 3)->text(), QString("$285.00"));
  QCOMPARE(QApplication::focusWidget(), h.Find("optAdult"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), h.Find("CmdReset"));  // Reset comes before Calculate
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
  QTRY_COMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$285.00"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
  QTRY_COMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$0.00"));
  QVERIFY(h.messages.shown.empty());
}

// One order with no key more than the Tab order and the access keys need: Nike by arrows,
// Running ticked by Space, a quantity of 3 typed, Calculate by its access key.
void MainWindowTest::wholeOrderByTheFewestKeys() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QTRY_VERIFY(h.Find("lstBrands")->hasFocus());
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  };
  const Key order[] = {
      {Qt::Key_Down},
      {Qt::Key_Down},
      {Qt::Key_Down},  // Adidas, Reebok, Nike
      {Qt::Key_Tab},
      {Qt::Key_Tab},
      {Qt::Key_Tab},
      {Qt::Key_Tab},    // to Running
      {Qt::Key_Space},  // ticked
      {Qt::Key_Tab},
      {Qt::Key_Tab},                 // Walking, Running's box
      {Qt::Key_3},                   // replaces the "0"
      {Qt::Key_C, Qt::AltModifier},  // Calculate
  };
  for (const Key& key : order) QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
  QTRY_COMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$285.00"));
  QVERIFY(h.messages.shown.empty());

  // Reset hands the next order to the brand list, before its first entry again.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
  QTRY_COMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$0.00"));
  QTRY_COMPARE(QApplication::focusWidget(), h.Find("lstBrands"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::mouseClick(h.Check(0), Qt::LeftButton);
  QCOMPARE(h.Box("TxtPrice", 0)->text(), QString("$60.00"));  // Adidas's
}

// Each step is a key pressed where the focus is, "click <brand>", "tick <row>" (a click on
// that row's check box), "Children" or "Reset" (clicks on those controls).
void MainWindowTest::brandListKeysAndClicks_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("brand");
  QTest::addColumn<bool>("runningBoxOpen");
  QTest::addColumn<QString>("secondPrice");  // what the second row shows once ticked
  QTest::newRow("first Down") << QStringList{"Down"} << "Adidas" << false << "$70.00";
  QTest::newRow("first Home") << QStringList{"Home"} << "Adidas" << false << "$70.00";
  QTest::newRow("first End") << QStringList{"End"} << "Converse" << false << "$55.00";
  QTest::newRow("third Down") << QStringList{"Down", "Down", "Down"} << "Nike" << false << "$75.00";
  QTest::newRow("Up after End") << QStringList{"End", "Up"} << "Etonic" << false << "$60.00";
  QTest::newRow("Down after a click")
      << QStringList{"click Reebok", "Down"} << "Nike" << false << "$75.00";
  QTest::newRow("Down after Reset")
      << QStringList{"click Nike", "Reset", "Down"} << "Adidas" << false << "$70.00";
  // Unticking closes the row's quantity box; choosing the brand again opens it, as it does
  // for every children's row of the brand.
  QTest::newRow("click on the selected brand")
      << QStringList{"Children", "click Nike", "tick 3", "tick 3", "click Nike"} << "Nike" << true
      << "$36.00";
  QTest::newRow("unticked, not chosen again")
      << QStringList{"Children", "click Nike", "tick 3", "tick 3"} << "Nike" << false << "$36.00";
}

void MainWindowTest::brandListKeysAndClicks() {
  QFETCH(QStringList, steps);
  QFETCH(QString, brand);
  QFETCH(bool, runningBoxOpen);
  QFETCH(QString, secondPrice);
  MainWindowHarness h;
  QVERIFY(h.Start());
  QTRY_VERIFY(h.Find("lstBrands")->hasFocus());
  const std::map<QString, Qt::Key> keys{
      {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End}};
  for (const QString& step : steps) {
    if (step.startsWith("click ")) {
      h.ClickBrand(step.mid(6));
    } else if (step.startsWith("tick ")) {
      QTest::mouseClick(h.Check(step.mid(5).toInt()), Qt::LeftButton);
    } else if (step == "Children") {
      QTest::mouseClick(h.Find("optChild"), Qt::LeftButton);
    } else if (step == "Reset") {
      QTest::mouseClick(h.Find("CmdReset"), Qt::LeftButton);
    } else {
      QVERIFY2(keys.count(step) == 1, qPrintable(step));
      QTest::keyClick(QApplication::focusWidget(), keys.at(step));
    }
  }
  const auto selected = h.Find<QListWidget>("lstBrands")->selectedItems();
  QCOMPARE(selected.size(), 1);
  QCOMPARE(selected.first()->text(), brand);
  QCOMPARE(h.Box("TxtQty", 3)->isEnabled(), runningBoxOpen);
  QVERIFY(h.messages.shown.empty());
  // The sheet holds that brand too: the second row, ticked now, shows its price.
  QTest::mouseClick(h.Check(1), Qt::LeftButton);
  QCOMPARE(h.Box("TxtPrice", 1)->text(), secondPrice);
}

void MainWindowTest::quantityIsCheckedBeforeCalculate() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  h.ClickBrand("Adidas");
  QTest::mouseClick(h.Check(4), Qt::LeftButton);
  h.TypeInto(h.Box("TxtQty", 4), "2.9");
  QTest::mouseClick(h.Find("CmdCalculate"), Qt::LeftButton);
  QCOMPARE(h.Box("TxtSubtotal", 4)->text(), QString("$200.00"));
  QCOMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$200.00"));
}

void MainWindowTest::rejectedQuantityShowsOnceAndKeepsFocus() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  h.ClickBrand("Nike");
  QTest::mouseClick(h.Check(1), Qt::LeftButton);
  h.TypeInto(h.Box("TxtQty", 1), "2");
  QTest::mouseClick(h.Find("CmdCalculate"), Qt::LeftButton);
  QCOMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$150.00"));

  h.TypeInto(h.Box("TxtQty", 1), "lots");
  QTest::mouseClick(h.Find("CmdReset"), Qt::LeftButton);
  QCOMPARE(h.messages.shown, Messages{messages::kNotANumber});
  QCOMPARE(h.Box("TxtQty", 1)->text(), QString("0"));
  QCOMPARE(h.Box("TxtSubtotal", 1)->text(), QString("$150.00"));  // the last accepted amount
  QTRY_COMPARE(QApplication::focusWidget(), h.Box("TxtQty", 1));
  QVERIFY(h.Check(1)->isChecked());  // the rejected click did not reset the sheet
  QTest::qWait(50);
  QCOMPARE(h.messages.shown.size(), std::size_t{1});
}

void MainWindowTest::rejectedQuantityByTab() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  h.ClickBrand("Nike");
  QTest::mouseClick(h.Check(2), Qt::LeftButton);
  h.TypeInto(h.Box("TxtQty", 2), "");
  QTest::keyClick(h.Box("TxtQty", 2), Qt::Key_Backspace);
  QCOMPARE(h.Box("TxtQty", 2)->text(), QString());
  QTest::keyClick(h.Box("TxtQty", 2), Qt::Key_Tab);
  QCOMPARE(h.messages.shown, Messages{messages::kNotANumber});
  QCOMPARE(QApplication::focusWidget(), h.Box("TxtQty", 2));
  QTRY_COMPARE(h.Box("TxtQty", 2)->selectedText(), QString("0"));
}

void MainWindowTest::negativeQuantityStillHandlesTheClick() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  h.ClickBrand("Nike");
  QTest::mouseClick(h.Check(3), Qt::LeftButton);
  h.TypeInto(h.Box("TxtQty", 3), "-1");
  QTest::mouseClick(h.Find("CmdCalculate"), Qt::LeftButton);
  QCOMPARE(h.messages.shown, Messages{messages::kQuantityBelowZero});
  QCOMPARE(h.Box("TxtQty", 3)->text(), QString("-1"));
  QCOMPARE(h.Box("TxtSubtotal", 3)->text(), QString("$0.00"));
  // The focus moved on as asked, and Calculate ran after the check.
  QCOMPARE(QApplication::focusWidget(), h.Find("CmdCalculate"));
  QTRY_COMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$0.00"));
}

void MainWindowTest::menuChoiceRunsNoCheck() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  h.ClickBrand("Nike");
  QTest::mouseClick(h.Check(3), Qt::LeftButton);
  h.TypeInto(h.Box("TxtQty", 3), "abc");
  QMenuBar* bar = h.window->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().at(1)).center());
  QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  QTest::qWait(20);
  QCOMPARE(h.messages.shown, Messages{});
  QCOMPARE(h.Box("TxtQty", 3)->text(), QString("abc"));
}

void MainWindowTest::realMessageBoxesGiveOneCheckPerLeave() {
  if (!WindowManagerRuns()) QSKIP("needs a window manager to hand the focus back after a box");
  MainWindowHarness h;
  h.messages.whileShown = RealBoxes();
  QVERIFY(h.Start());
  h.ClickBrand("Nike");
  QTest::mouseClick(h.Check(0), Qt::LeftButton);
  h.TypeInto(h.Box("TxtQty", 0), "1");
  QTest::mouseClick(h.Check(3), Qt::LeftButton);
  QCOMPARE(h.Box("TxtSubtotal", 0)->text(), QString("$65.00"));

  // Rejected: the box takes the focus back and the click is dropped.
  h.TypeInto(h.Box("TxtQty", 3), "x");
  QTest::mouseClick(h.Find("CmdCalculate"), Qt::LeftButton);
  QTRY_COMPARE(QApplication::focusWidget(), h.Box("TxtQty", 3));
  QTest::qWait(100);
  QCOMPARE(h.messages.shown, Messages{messages::kNotANumber});
  QCOMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$0.00"));

  // Refused but not rejected: after the box, the click goes on to Calculate.
  h.messages.shown.clear();
  h.TypeInto(h.Box("TxtQty", 3), "-2");
  QTest::mouseClick(h.Find("CmdCalculate"), Qt::LeftButton);
  QTRY_COMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$65.00"));
  QCOMPARE(h.messages.shown, Messages{messages::kQuantityBelowZero});
  QVERIFY(!h.Find<QPushButton>("CmdCalculate")->isDown());

  // The same by keyboard: Tab out of a rejected box.
  h.messages.shown.clear();
  h.TypeInto(h.Box("TxtQty", 0), "many");
  QTest::keyClick(h.Box("TxtQty", 0), Qt::Key_Tab);
  QTRY_COMPARE(QApplication::focusWidget(), h.Box("TxtQty", 0));
  QTest::qWait(100);
  QCOMPARE(h.messages.shown, Messages{messages::kNotANumber});
}

void MainWindowTest::assistiveToggleRunsTheRowOperation() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  h.ClickBrand("Nike");
  QAccessibleInterface* check = QAccessible::queryAccessibleInterface(h.Check(3));
  QVERIFY(check != nullptr && check->actionInterface() != nullptr);
  check->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QTRY_VERIFY(h.Check(3)->isChecked());
  QCOMPARE(h.Box("TxtPrice", 3)->text(), QString("$95.00"));
  QVERIFY(h.Box("TxtQty", 3)->isEnabled());
  check->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QTRY_VERIFY(!h.Check(3)->isChecked());
  QCOMPARE(h.Box("TxtPrice", 3)->text(), QString("$0.00"));
  QVERIFY(!h.Box("TxtQty", 3)->isEnabled());
}

void MainWindowTest::assistiveEditReachesTheSheet() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  h.ClickBrand("Nike");
  QTest::mouseClick(h.Check(3), Qt::LeftButton);
  QTest::mouseClick(h.Box("TxtQty", 3), Qt::LeftButton);
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(h.Box("TxtQty", 3));
  QVERIFY(box != nullptr && box->editableTextInterface() != nullptr);
  box->editableTextInterface()->replaceText(0, 1, "2");
  QTest::mouseClick(h.Find("CmdCalculate"), Qt::LeftButton);
  QCOMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$190.00"));
}

void MainWindowTest::boxEventLoopsGiveOneCheckPerLeave() {
  MainWindowHarness h;
  h.messages.whileShown = ReadingFor(30);  // the window stays active while the "box" runs its loop
  QVERIFY(h.Start());
  QTest::mouseClick(h.Find("optChild"), Qt::LeftButton);
  h.ClickBrand("Nike");
  h.TypeInto(h.Box("TxtQty", 1), "-1");
  QTest::keyClick(h.Box("TxtQty", 1), Qt::Key_Tab);
  QTest::qWait(50);
  QCOMPARE(h.messages.shown, Messages{messages::kQuantityBelowZero});

  // A rejection that sends the focus back is not a leave of the box that was clicked.
  h.TypeInto(h.Box("TxtQty", 3), "abc");
  h.messages.shown.clear();
  QTest::mouseClick(h.Box("TxtQty", 1), Qt::LeftButton);
  QTest::qWait(50);
  QCOMPARE(h.messages.shown, Messages{messages::kNotANumber});
  QCOMPARE(QApplication::focusWidget(), h.Box("TxtQty", 3));
}

void MainWindowTest::childrenRowsEditableBeforeTicking() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QTest::mouseClick(h.Find("optChild"), Qt::LeftButton);
  h.ClickBrand("Nike");
  QVERIFY(h.Box("TxtQty", 4)->isEnabled());
  QVERIFY(!h.Box("TxtQty", 0)->isEnabled());
  QVERIFY(!h.Check(0)->isEnabled());
  h.TypeInto(h.Box("TxtQty", 4), "2");
  QTest::mouseClick(h.Check(3), Qt::LeftButton);  // leaves the Walking box, ticks Running
  QCOMPARE(h.Box("TxtSubtotal", 4)->text(), QString("$102.00"));
  QCOMPARE(h.Box("TxtPrice", 3)->text(), QString("$46.00"));
  QTest::mouseClick(h.Find("CmdCalculate"), Qt::LeftButton);
  QCOMPARE(h.Find<QLineEdit>("TxtTotal")->text(), QString("$102.00"));
}

void MainWindowTest::ageGroupSwitchClearsTheOrder() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  h.ClickBrand("Adidas");
  QTest::mouseClick(h.Check(0), Qt::LeftButton);
  QTest::mouseClick(h.Find("optChild"), Qt::LeftButton);
  QVERIFY(h.Find<QRadioButton>("optChild")->isChecked());
  QVERIFY(h.Find<QListWidget>("lstBrands")->selectedItems().isEmpty());
  QVERIFY(!h.Check(0)->isChecked());
  QCOMPARE(h.Box("TxtPrice", 0)->text(), QString("$0.00"));
  QTest::mouseClick(h.Find("CmdReset"), Qt::LeftButton);
  QVERIFY(h.Find<QRadioButton>("optChild")->isChecked());
}

void MainWindowTest::refusesCloseRequests() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QVERIFY(!h.window->close());
  QVERIFY(h.window->isVisible());
  QTest::keyClick(h.window.get(), Qt::Key_F4, Qt::AltModifier);
  QVERIFY(h.window->isVisible());
  h.window->CloseForGood();
  QVERIFY(!h.window->isVisible());
}

void MainWindowTest::clockShowsTheGeneralDateAndTime() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  auto* label = h.Find<QLabel>("Label_timer");
  QTRY_COMPARE_WITH_TIMEOUT(label->text(), QString("12/22/26 1:04:05 PM"), 2500);
  h.clock.now = QDateTime(QDate(2026, 12, 23), QTime(0, 0));
  QTRY_COMPARE_WITH_TIMEOUT(label->text(), QString("12/23/26"), 2500);
}

void MainWindowTest::generalDateTimeText_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QDateTime>("moment");
  QTest::addColumn<QString>("expected");
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale de(QLocale::German, QLocale::Germany);
  QTest::newRow("us-afternoon") << us << QDateTime(QDate(2026, 3, 7), QTime(15, 30, 9))
                                << "3/7/26 3:30:09 PM";
  QTest::newRow("us-midnight") << us << QDateTime(QDate(2026, 3, 7), QTime(0, 0)) << "3/7/26";
  QTest::newRow("us-midnight-with-milliseconds")
      << us << QDateTime(QDate(2026, 3, 7), QTime(0, 0, 0, 400)) << "3/7/26";
  QTest::newRow("us-one-second-past")
      << us << QDateTime(QDate(2026, 3, 7), QTime(0, 0, 1)) << "3/7/26 12:00:01 AM";
  QTest::newRow("de-evening") << de << QDateTime(QDate(2026, 3, 7), QTime(21, 5, 0))
                              << "07.03.26 21:05:00";
}

void MainWindowTest::generalDateTimeText() {
  QFETCH(QLocale, locale);
  QFETCH(QDateTime, moment);
  QFETCH(QString, expected);
  QCOMPARE(GeneralDateTimeText(moment, locale), expected);
}

void MainWindowTest::startupFailsOnBadPriceFiles_data() {
  QTest::addColumn<QByteArray>("adult");
  QTest::addColumn<bool>("writeAdult");
  QTest::addColumn<QString>("expectedPart");
  QTest::newRow("missing") << QByteArray() << false
                           << "\"Adultprices.txt\" was not found in the data folder";
  QTest::newRow("out-of-range")
      << QByteArray("Nike,1,2,3,4,99999\r\n") << true
      << "Adultprices.txt\", line 1, column 1 cannot be used: the price \"99999\"";
  QTest::newRow("cut-short") << QByteArray("Nike,1,2,3,4,5\r\nAdidas,1\r\n") << true
                             << ", line 2, column 1 cannot be used: the record \"Adidas\"";
}

void MainWindowTest::startupFailsOnBadPriceFiles() {
  QFETCH(QByteArray, adult);
  QFETCH(bool, writeAdult);
  QFETCH(QString, expectedPart);
  MainWindowHarness h(writeAdult ? adult.constData() : nullptr);
  QVERIFY(!h.window->Load());
  QCOMPARE(h.messages.shown.size(), std::size_t{1});
  const QString message = QString::fromStdString(h.messages.shown.front());
  QVERIFY2(message.contains(expectedPart), qPrintable(message));
  QVERIFY2(message.contains(h.folder.path()), qPrintable(message));
}

// None of these may hold the form: each is refused at once, and the message quotes no text that
// could steer it or give away the password.
void MainWindowTest::startupRefusesWhatIsNoPriceFile_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("expectedPart");
  QTest::newRow("named pipe") << "pipe"
                              << "cannot be used: this is a named pipe, not a regular file";
  QTest::newRow("link to /dev/zero") << "zero"
                                     << "cannot be used: this is a device";
  QTest::newRow("link to the password file") << "password"
                                             << "this is the password file";
  QTest::newRow("escapes and a line break in a brand")
      << "escapes"
      << "the record \"Ni\\x1B]0;x\\x07\\x0D\\x0Ake\" that starts here ends after";
}

void MainWindowTest::startupRefusesWhatIsNoPriceFile() {
  QFETCH(QString, kind);
  QFETCH(QString, expectedPart);
  MainWindowHarness h;
  const std::string adult = h.folder.filePath("Adultprices.txt").toStdString();
  QVERIFY(QFile::remove(QString::fromStdString(adult)));
  if (kind == "pipe" && !MakeNamedPipe(QString::fromStdString(adult))) QSKIP("no named pipes here");
  if (kind == "zero" && !LinkToEndlessDevice(QString::fromStdString(adult)))
    QSKIP("no /dev/zero here");
  if (kind == "password" && !MakeSymbolicLink("Password.txt", QString::fromStdString(adult)))
    QSKIP("no symbolic links here");
  if (kind == "escapes") {
    QFile file(QString::fromStdString(adult));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\"Ni\x1B]0;x\x07\r\nke\",1,2\r\n");
  }
  QVERIFY(!h.window->Load());
  QCOMPARE(h.messages.shown.size(), std::size_t{1});
  const QString message = QString::fromStdString(h.messages.shown.front());
  QVERIFY2(message.contains(expectedPart), qPrintable(message));
  QVERIFY2(!message.contains("Secret"), qPrintable(message));
  QVERIFY2(!message.contains('\x1B') && !message.contains('\n'), qPrintable(message));
}

void MainWindowTest::startupMessageNamesTheSamples_data() {
  QTest::addColumn<QString>("subfolder");
  QTest::addColumn<bool>("writeAdult");
  QTest::addColumn<bool>("namesSamples");
  QTest::newRow("price-file-missing") << QString() << false << true;
  QTest::newRow("data-folder-missing") << QString("absent") << false << true;
  // A file given where the folder belongs is named as a file: no samples can go into it.
  QTest::newRow("data-folder-is-a-file") << QString("Password.txt") << false << false;
  // A broken file is no case for copying samples over it.
  QTest::newRow("price-file-broken") << QString() << true << false;
}

void MainWindowTest::startupMessageNamesTheSamples() {
  QFETCH(QString, subfolder);
  QFETCH(bool, writeAdult);
  QFETCH(bool, namesSamples);
  MainWindowHarness h(writeAdult ? "Nike,1,2\r\n" : nullptr);
  QTemporaryDir samples;
  const QString dataFolder = subfolder.isEmpty() ? h.folder.path() : h.folder.filePath(subfolder);
  MainWindow window(MainWindowServices{
      h.messages, h.clock, QLocale(QLocale::English, QLocale::UnitedStates),
      dataFolder.toStdString(), h.settings, h.colourDialog, h.systemColours, h.registry, h.starter,
      h.files, [] { return std::string(); }, samples.path().toStdString()});

  QVERIFY(!window.Load());
  QCOMPARE(h.messages.shown.size(), std::size_t{1});
  const QString message = QString::fromStdString(h.messages.shown.front());
  QVERIFY2(message.contains(dataFolder), qPrintable(message));
  QCOMPARE(message.contains('"' + samples.path() + '"'), namesSamples);
  QCOMPARE(message.contains("copy Adultprices.txt, Childprices.txt and Password.txt"),
           namesSamples);
  QCOMPARE(message.contains("is a file, not a folder"), QFileInfo(dataFolder).isFile());
}

}  // namespace tollory::testing

QTEST_MAIN(tollory::testing::MainWindowTest)
#include "main_window_test.moc"
