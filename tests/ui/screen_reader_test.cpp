// What a screen reader gets from the order form beyond names and states: the notices that
// speak amounts and colours, the text pieces and extents of a box, and the focus after an
// access key whose Alt a screen reader hands back late.

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <deque>
#include <memory>
#include <utility>

#include "core/messages.h"
#include "tests/support/main_window_harness.h"
#include "ui/accessibility.h"

namespace tollory::testing {
namespace {

// The name of every notice that appeared, in order: a screen reader speaks a notice when it
// appears.
class NoticeRecorder : public QObject {
 public:
  NoticeRecorder() { qApp->installEventFilter(this); }
  ~NoticeRecorder() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == "announcement") {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(watched);
      if (face != nullptr && face->role() == QAccessible::Notification) {
        shown << face->text(QAccessible::Name);
      }
    }
    return false;
  }
  QStringList shown;
};

// The notices that are shown now.
QList<QWidget*> ShownNotices(const MainWindow& window) {
  QList<QWidget*> shown;
  for (QWidget* notice : window.findChildren<QWidget*>("announcement")) {
    if (notice->isVisible()) shown << notice;
  }
  return shown;
}

// Stands in for the toolkit's bridge to a screen reader: each key from the window system is
// held until the reader has seen it, here `delay` ms, and then handed on again, a copy without
// the window system's time posted to the same receiver. Access keys do not wait for it: the
// window system's shortcut check runs first.
class ReaderKeyRelay : public QObject {
 public:
  explicit ReaderKeyRelay(int delay) : delay_(delay) { qApp->installEventFilter(this); }
  ~ReaderKeyRelay() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!event->spontaneous() ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
      return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    held_.emplace_back(watched,
                       std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(),
                                                   key->nativeScanCode(), key->nativeVirtualKey(),
                                                   key->nativeModifiers(), key->text(),
                                                   key->isAutoRepeat(), key->count()));
    QTimer::singleShot(delay_, this, [this] {
      auto [target, copy] = std::move(held_.front());
      held_.pop_front();
      if (target != nullptr) QCoreApplication::postEvent(target, copy.release());
    });
    return true;
  }
  // Every key held so far has been handed on and taken in.
  bool HandedOn() {
    QCoreApplication::sendPostedEvents();
    return held_.empty();
  }

 private:
  int delay_;
  std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

// A key from the window system to the window, as the keyboard sends it.
void SystemKey(QWidget* window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (type == QEvent::KeyPress) {
    QTest::keyPress(window->windowHandle(), key, modifiers);
  } else {
    QTest::keyRelease(window->windowHandle(), key, modifiers);
  }
}

}  // namespace

class ScreenReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { notices.shown.clear(); }

  // An amount that changes away from the focus is spoken, and no notice stays behind for a
  // review of the window to find.
  void noticesSpeakAndLeaveNothingShown() {
    MainWindowHarness h;
    QVERIFY(h.Start());
    h.ClickBrand("Nike");
    QTest::mouseClick(h.Check(3), Qt::LeftButton);
    QTRY_VERIFY(notices.shown.join('|').contains("Running price $95.00"));
    h.TypeInto(h.Box("TxtQty", 3), "2");
    QTest::mouseClick(h.Find("CmdCalculate"), Qt::LeftButton);
    QTRY_VERIFY(notices.shown.join('|').contains("Your Total is: $190.00"));
    QVERIFY(ShownNotices(*h.window).isEmpty());
    QTest::mouseClick(h.Find("CmdReset"), Qt::LeftButton);
    QTRY_VERIFY(notices.shown.join('|').contains("Your Total is: $0.00"));
    QVERIFY(ShownNotices(*h.window).isEmpty());
  }

  // Every Calculate without a message says the total, changed or not, once; one that shows
  // a message says none.
  void calculateAlwaysSaysTheTotal() {
    MainWindowHarness h;
    QVERIFY(h.Start());
    auto* calculate = h.Find<QPushButton>("CmdCalculate");
    h.ClickBrand("Nike");
    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(h.messages.shown, std::vector<std::string>{messages::kSelectAShoeType});
    QTest::qWait(50);
    QVERIFY(!notices.shown.join('|').contains("Total"));

    QTest::mouseClick(h.Check(3), Qt::LeftButton);
    for (const char* total : {"$0.00", "$0.00"}) {
      notices.shown.clear();
      QTest::mouseClick(calculate, Qt::LeftButton);
      QTRY_COMPARE(notices.shown.join('|').count(QString("Your Total is: ") + total), 1);
    }
    h.TypeInto(h.Box("TxtQty", 3), "2");
    for (int i = 0; i < 2; ++i) {
      notices.shown.clear();
      QTest::mouseClick(calculate, Qt::LeftButton);
      QTRY_COMPARE(notices.shown.join('|').count("Your Total is: $190.00"), 1);
    }
  }

  // The colour commands say what they did; a cancelled dialog says nothing.
  void colourCommandsConfirmByEar() {
    MainWindowHarness h;
    QVERIFY(h.Start());
    auto* custom = h.window->findChild<QAction*>("mnuColorsCustom");
    auto* byDefault = h.window->findChild<QAction*>("mnuColorsDefault");
    QVERIFY(custom != nullptr && byDefault != nullptr);

    h.colourDialog.answer = 0x00332211;  // red 0x11, green 0x22, blue 0x33
    custom->trigger();
    QTRY_COMPARE(notices.shown, QStringList{"Background colour red 17, green 34, blue 51"});
    notices.shown.clear();
    h.colourDialog.answer.reset();
    custom->trigger();
    QTest::qWait(50);
    QCOMPARE(notices.shown, QStringList());
    byDefault->trigger();
    QTRY_COMPARE(notices.shown, QStringList{"Background colour Default"});
  }

  // Word pieces end where the word ends, however a reader asks; the extents at the end of the
  // text lie just after the last character, on its line.
  void textPiecesAndTheEndOfTheText() {
    InstallAccessibility();
    QLineEdit box;
    box.setText("12 34");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(face != nullptr && face->textInterface() != nullptr);
    QAccessibleTextInterface* text = face->textInterface();
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QString("12"));
    QCOMPARE(text->textAtOffset(4, QAccessible::WordBoundary, &start, &end), QString("34"));
    QCOMPARE(text->textAtOffset(5, QAccessible::WordBoundary, &start, &end), QString("34"));
    QCOMPARE(text->textBeforeOffset(3, QAccessible::WordBoundary, &start, &end), QString(" "));

    const QRect last = text->characterRect(4);
    const QRect atEnd = text->characterRect(5);
    QVERIFY(last.isValid());
    QVERIFY2(atEnd.isValid(), "an empty box at the end of the text");
    QVERIFY2(std::abs(atEnd.left() - (last.right() + 1)) <= 1, "just after the last character");
    QCOMPARE(atEnd.top(), last.top());
    QCOMPARE(atEnd.height(), last.height());
    QCOMPARE(text->characterRect(6), QRect());

    // An empty box: its caret's place, inside the box.
    box.clear();
    const QRect empty = text->characterRect(0);
    QVERIFY(empty.isValid());
    QVERIFY(QRect(box.mapToGlobal(QPoint(0, 0)), box.size()).contains(empty.center()));
  }

  // A quick Alt+C while a screen reader runs: the reader hands Alt back after C has run the
  // command, and the menu bar takes that for an Alt pressed alone. The focus stays where it
  // was, on the control as on the list; an Alt pressed alone afterwards still reaches the
  // menu bar.
  void accessKeyLeavesTheFocusInTheForm_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("brand list") << "lstBrands";
    QTest::newRow("check box") << "chkType_0";
  }
  void accessKeyLeavesTheFocusInTheForm() {
    QFETCH(QString, control);
    MainWindowHarness h;
    QVERIFY(h.Start());
    h.ClickBrand("Nike");  // offers the check boxes
    QWidget* before = h.Find(control);
    before->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(before->hasFocus());
    QMenuBar* bar = h.window->menuBar();

    QTest::keyPress(before, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(before, Qt::Key_C, Qt::AltModifier);
    // The reader's copies of the Alt key, posted once it has seen them.
    QCoreApplication::postEvent(before,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    QCoreApplication::postEvent(before,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier));
    QTRY_COMPARE(h.messages.shown, std::vector<std::string>{messages::kSelectAShoeType});
    QTest::qWait(100);
    QCOMPARE(QApplication::focusWidget(), before);
    QCOMPARE(bar->activeAction(), nullptr);

    QTest::keyPress(before, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(before, Qt::Key_Alt, Qt::NoModifier);
    QTRY_VERIFY(bar->hasFocus());
    QVERIFY(bar->activeAction() != nullptr);
  }

  // A quick Alt+P from the window system while a screen reader holds each key: P opens the
  // menu at once, and the chord's Alt, handed on after that, must not close it as an Alt
  // pressed in an open menu does. The menu answers the keys after it; an Alt pressed alone
  // still closes an open menu, and with none open still puts the keyboard on the menu bar.
  void accessKeyMenuStaysOpen() {
    MainWindowHarness h;
    QVERIFY(h.Start());
    QWidget* before = h.Find("lstBrands");
    before->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(before->hasFocus());
    QMenuBar* bar = h.window->menuBar();
    auto* preferences = h.Find<QMenu>("mnuPreferences");
    auto* colours = h.Find<QMenu>("mnuPreferencesColors");
    QWidget* window = h.window.get();
    ReaderKeyRelay reader(150);

    SystemKey(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    SystemKey(window, QEvent::KeyPress, Qt::Key_P, Qt::AltModifier);
    SystemKey(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    SystemKey(window, QEvent::KeyRelease, Qt::Key_P, Qt::NoModifier);
    QCOMPARE(QApplication::activePopupWidget(), preferences);
    QTRY_VERIFY(reader.HandedOn());
    QCOMPARE(QApplication::activePopupWidget(), preferences);

    SystemKey(window, QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    SystemKey(window, QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), colours);

    SystemKey(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    SystemKey(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), before);

    SystemKey(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    SystemKey(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QTRY_VERIFY(bar->hasFocus());
    QVERIFY(bar->activeAction() != nullptr);
  }

 private:
  NoticeRecorder notices;
};

}  // namespace tollory::testing

QTEST_MAIN(tollory::testing::ScreenReaderTest)
#include "screen_reader_test.moc"
