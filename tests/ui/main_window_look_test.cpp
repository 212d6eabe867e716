// What the order form looks like on the screen: read back from the X server, so that what
// is measured is what the clerk sees.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <map>

#include "core/colour_value.h"
#include "core/contrast.h"
#include "host/qt/palette_system_colours.h"
#include "tests/support/main_window_harness.h"

namespace tollory::testing {
namespace {

Rgb RgbOf(QRgb pixel) {
  return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
          static_cast<std::uint8_t>(qBlue(pixel))};
}

// What the screen shows of `widget`, in device pixels.
QImage Shown(QWidget* widget) {
  const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
  return widget->screen()
      ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QRgb MostCommon(const std::map<QRgb, int>& counts) {
  QRgb best = 0;
  int most = -1;
  for (const auto& [pixel, count] : counts) {
    if (count > most) {
      best = pixel;
      most = count;
    }
  }
  return best;
}

// The background of a painted control: the colour most of its pixels have.
QRgb BackgroundOf(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  return MostCommon(counts);
}

// The contrast of the strongest pixel in `part` of `image` with the background: the full
// colour of the text, which smoothed glyph edges only fade.
double TextContrast(const QImage& image, const QRect& part, QRgb background) {
  double strongest = 1.0;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    for (int x = part.left(); x <= part.right(); ++x) {
      strongest = std::max(strongest, ContrastRatio(RgbOf(image.pixel(x, y)), RgbOf(background)));
    }
  }
  return strongest;
}

// The contrast with the background of the colour most of the changed pixels took: the
// indicator that appeared between the two pictures. 1 when nothing changed.
double ChangeContrast(const QImage& before, const QImage& after, QRgb background) {
  std::map<QRgb, int> changed;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (before.pixel(x, y) != after.pixel(x, y)) ++changed[after.pixel(x, y)];
    }
  }
  if (changed.empty()) return 1.0;
  return ContrastRatio(RgbOf(MostCommon(changed)), RgbOf(background));
}

// What the screen shows of `widget` once two pictures taken a moment apart agree.
QImage Settled(QWidget* widget) {
  QImage last = Shown(widget);
  for (int tries = 0; tries < 100; ++tries) {
    QTest::qWait(50);
    QImage now = Shown(widget);
    if (now == last) return now;
    last = now;
  }
  return last;
}

}  // namespace

class MainWindowLookTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsAndFocusReadableOnEveryColour_data();
  void captionsAndFocusReadableOnEveryColour();
  void menuBarKeepsTheDesktopColour();
  void resizesSmallerThanTheFormWithControlsInPlace();
};

void MainWindowLookTest::captionsAndFocusReadableOnEveryColour_data() {
  QTest::addColumn<ColourValue>("colour");
  QTest::newRow("red") << ColourValue{0x000000FF};
  QTest::newRow("black") << ColourValue{0x00000000};
  QTest::newRow("white") << ColourValue{0x00FFFFFF};
  QTest::newRow("button face") << kButtonFaceColour;
}

void MainWindowLookTest::captionsAndFocusReadableOnEveryColour() {
  QFETCH(ColourValue, colour);
  MainWindowHarness h;
  // The colour chosen before, as the window finds it at start-up.
  h.ownSettings.values[{"Radorezu", "Tavo Project", "BackColor"}] = ColourText(colour);
  // The desktop's own button face, not the fakes' stand-in.
  const PaletteSystemColours desktop;
  h.window = std::make_unique<MainWindow>(
      MainWindowServices{h.messages, h.clock, QLocale(QLocale::English, QLocale::UnitedStates),
                         h.folder.path().toStdString(), h.settings, h.colourDialog, desktop,
                         h.registry, h.starter, h.files, [] { return std::string(); }});
  QVERIFY(h.Start());
  QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));

  auto* label = h.Find<QLabel>("Label1_0");
  auto* disabledCheck = h.Check(1);
  auto* option = h.Find<QRadioButton>("optAdult");
  QVERIFY(!disabledCheck->isEnabled());
  const QRgb painted = h.window->palette().color(QPalette::Window).rgb();
  QTRY_COMPARE(BackgroundOf(Shown(label)) & 0xFFFFFF, painted & 0xFFFFFF);

  const QImage labelShown = Settled(label);
  const QRgb background = BackgroundOf(labelShown);
  const double caption = TextContrast(labelShown, labelShown.rect(), background);

  // The caption of a check box lies right of its tick box.
  const QImage checkShown = Settled(disabledCheck);
  const int captionLeft = disabledCheck->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                          disabledCheck->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  const double disabledCaption = TextContrast(
      checkShown, QRect(captionLeft, 0, checkShown.width() - captionLeft, checkShown.height()),
      background);

  // The list has the focus at start; one Tab takes it to the option button past the rows,
  // which are disabled.
  QVERIFY(h.Find("lstBrands")->hasFocus());
  const QImage unfocused = Settled(option);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTRY_VERIFY(option->hasFocus());
  QTRY_VERIFY(Shown(option) != unfocused);
  const QImage focused = Settled(option);
  const double focus = ChangeContrast(unfocused, focused, background);

  // Back to the list, a brand opens the rows, and Tab takes the focus to the first check box.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTRY_VERIFY(h.Find("lstBrands")->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  auto* check = h.Check(0);
  QVERIFY(check->isEnabled());
  const QImage checkUnfocused = Settled(check);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTRY_VERIFY(check->hasFocus());
  QTRY_VERIFY(Shown(check) != checkUnfocused);
  const double checkFocus = ChangeContrast(checkUnfocused, Settled(check), background);

  qInfo(
      "contrast on %s (#%06x): caption %.2f, disabled caption %.2f, focus indicator %.2f "
      "(option button), %.2f (check box)",
      QTest::currentDataTag(), background & 0xFFFFFF, caption, disabledCaption, focus, checkFocus);
  QVERIFY2(caption >= 4.5, "caption");
  QVERIFY2(disabledCaption >= 3.0, "disabled caption");
  QVERIFY2(focus >= 3.0, "focus indicator of the option button");
  QVERIFY2(checkFocus >= 3.0, "focus indicator of the check box");
}

// The red of a first start fills the form but not its menu bar.
void MainWindowLookTest::menuBarKeepsTheDesktopColour() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
  QCOMPARE(h.window->palette().color(QPalette::Window), QColor(Qt::red));
  QMenuBar* bar = h.window->menuBar();
  // Right of the last menu title, where the bar shows only its own background.
  const QImage shown = Settled(bar);
  const QRgb barPixel = shown.pixel(shown.width() - 3, shown.height() / 2);
  const QRgb formPixel = Settled(h.Find("area")).pixel(2, 2);
  QCOMPARE(QColor(formPixel), QColor(Qt::red));
  QCOMPARE(QColor(barPixel), QApplication::palette(bar).color(QPalette::Window));
}

void MainWindowLookTest::resizesSmallerThanTheFormWithControlsInPlace() {
  MainWindowHarness h;
  QVERIFY(h.Start());
  QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
  const QStringList names{"lstBrands",     "Frame1",       "chkType_4",
                          "TxtSubtotal_4", "CmdCalculate", "Label_timer"};
  std::map<QString, QRect> before;
  for (const QString& name : names) before[name] = h.Find(name)->geometry();
  h.window->resize(250, 200);
  QTRY_COMPARE(h.window->size(), QSize(250, 200));
  // Still that size once the window manager has had its say.
  QTest::qWait(200);
  QCOMPARE(h.window->size(), QSize(250, 200));
  for (const QString& name : names) QCOMPARE(h.Find(name)->geometry(), before[name]);
}

}  // namespace tollory::testing

QTEST_MAIN(tollory::testing::MainWindowLookTest)
#include "main_window_look_test.moc"
