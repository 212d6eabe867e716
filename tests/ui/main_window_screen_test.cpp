// The window repaints only what changed; these tests read back what the X server shows and
// compare it with a fresh drawing of the form, so that a change that was never repainted
// (a selection mirrored with signals blocked, say) shows up as a difference.
#include <QImage>
#include <QScreen>
#include <QtTest>
#include <functional>

#include "tests/support/main_window_harness.h"

namespace tollory::testing {
namespace {

// Pixels of the window's area on the screen that differ from the form drawn afresh.
int PixelsOffScreen(QWidget& window) {
  const QImage shown =
      window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != drawn.size()) return -1;
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    for (int x = 0; x < shown.width(); ++x) differing += a[x] != b[x] ? 1 : 0;
  }
  return differing;
}

}  // namespace

class MainWindowScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void screenFollowsEveryStepOfAnOrder();
};

void MainWindowScreenTest::screenFollowsEveryStepOfAnOrder() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
  auto* list = h.Find<QListWidget>("lstBrands");
  const auto click = [&h](const char* name) {
    return [&h, name] { QTest::mouseClick(h.Find(name), Qt::LeftButton); };
  };
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"brand by mouse", [&h] { h.ClickBrand("Nike"); }},
      {"tick", click("chkType_1")},
      {"second tick", click("chkType_3")},
      {"typed quantity", [&h] { h.TypeInto(h.Box("TxtQty", 1), "2"); }},
      {"quantity left for the next box", [&h] { h.TypeInto(h.Box("TxtQty", 3), "3"); }},
      {"calculate", click("CmdCalculate")},
      {"reset clears the brand", click("CmdReset")},
      {"brand again", [&h] { h.ClickBrand("Etonic"); }},
      {"age group clears the brand", click("optChild")},
      {"brand by keyboard",
       [list] {
         list->setFocus();
         QTest::keyClick(list, Qt::Key_End);
       }},
      {"reset after a keyboard choice", click("CmdReset")},
  };
  for (const Step& step : steps) {
    step.act();
    // What is drawn reaches the server a little later; a missed repaint never does.
    QTRY_VERIFY2_WITH_TIMEOUT(PixelsOffScreen(*h.window) == 0, step.name, 3000);
  }
  QVERIFY(list->selectedItems().isEmpty());
  // No brand is chosen any more: no row is offered.
  for (int i = 0; i < kShoeTypeCount; ++i) QVERIFY(!h.Check(i)->isEnabled());
}

}  // namespace tollory::testing

QTEST_MAIN(tollory::testing::MainWindowScreenTest)
#include "main_window_screen_test.moc"
