/*
 * Checks the conversion between integer colour values and QColor both ways, and the lookup of
 * system colours in the application's palette. A plain value keeps red in its lowest byte and blue
 * in its third, with a top byte of zero; a top byte of 0x80 marks a system colour index. Anything
 * else, or an index with no known colour, must give an empty result. The palette is shared by the
 * whole process, so a test that needs its own installs it before resolving.
 */
#include <QApplication>
#include <QtTest>

#include "host/qt/colour_conversion.h"
#include "host/qt/palette_system_colours.h"

namespace tollory::testing {
namespace {

// Three different bytes, so that swapped red and blue would show.
const QColor kButton(0x10, 0x20, 0x30);
const QColor kWindow(0x40, 0x50, 0x60);

// Every role a different colour, so that a system colour taken from the wrong role shows.
QPalette DistinctPalette() {
  QPalette palette;
  // Red counts up once per role and group. From 0x81 there are 127 values up to 255, enough for 42
  // roles in three groups.
  int shade = 0x81;
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor(shade++, 0xAA, 0xBB));
  }
  // Set after the loop, which would overwrite them. Only the active group gets these colours, so a
  // lookup in another group shows as well.
  palette.setColor(QPalette::Active, QPalette::Button, kButton);
  palette.setColor(QPalette::Active, QPalette::Window, kWindow);
  return palette;
}

// The desktop's palette is `palette` while this lives.
class DesktopPalette {
 public:
  // The old palette is saved in the initialiser, before the body replaces it.
  explicit DesktopPalette(const QPalette& palette) : before_(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~DesktopPalette() { QApplication::setPalette(before_); }
  DesktopPalette(const DesktopPalette&) = delete;
  DesktopPalette& operator=(const DesktopPalette&) = delete;

 private:
  QPalette before_;
};

}  // namespace

class ColourConversionTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls the _data slot first, then runs the slot of the plain name once for each row.
  void resolveColour_data();
  void resolveColour();
  void colourValueOf_data();
  void colourValueOf();
  void followsTheDesktopPalette();
};

void ColourConversionTest::resolveColour_data() {
  QTest::addColumn<int>("value");
  QTest::addColumn<QColor>("expected");  // invalid: nothing
  QTest::newRow("red, the first start") << kFirstStartColour << QColor(255, 0, 0);
  QTest::newRow("blue") << 0xFF0000 << QColor(0, 0, 255);
  QTest::newRow("each byte its own") << 0x123456 << QColor(0x56, 0x34, 0x12);
  QTest::newRow("black") << 0 << QColor(0, 0, 0);
  QTest::newRow("white") << 0xFFFFFF << QColor(255, 255, 255);
  QTest::newRow("button face") << kButtonFaceColour << kButton;
  QTest::newRow("window's initial colour") << kWindowInitialColour << kWindow;
  QTest::newRow("unknown system index") << static_cast<int>(0x80000063u) << QColor();
  QTest::newRow("largest system index") << static_cast<int>(0x80FFFFFFu) << QColor();
  // The lower three bytes alone would be red, so a converter that ignored the top byte would fail
  // here.
  QTest::newRow("bit 24 set") << 0x010000FF << QColor();
  QTest::newRow("high bits but not a system colour") << 0x7F0000FF << QColor();
  // The low bits are 15, the index of the button colour, so testing only the highest bit would
  // wrongly resolve this value.
  QTest::newRow("top byte 0x81") << static_cast<int>(0x8100000Fu) << QColor();
  QTest::newRow("all bits") << -1 << QColor();
}

void ColourConversionTest::resolveColour() {
  QFETCH(int, value);
  QFETCH(QColor, expected);
  const DesktopPalette desktop(DistinctPalette());
  const PaletteSystemColours system;
  const std::optional<QColor> resolved = ResolveColour(value, system);
  QCOMPARE(resolved.has_value(), expected.isValid());
  if (resolved) QCOMPARE(*resolved, expected);
}

void ColourConversionTest::colourValueOf_data() {
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<int>("expected");
  QTest::newRow("red") << QColor(255, 0, 0) << 255;
  QTest::newRow("blue") << QColor(0, 0, 255) << 0xFF0000;
  QTest::newRow("each byte its own") << QColor(0x56, 0x34, 0x12) << 0x123456;
  QTest::newRow("alpha dropped") << QColor(0x10, 0x20, 0x30, 0x40) << 0x302010;
  QTest::newRow("given as HSV") << QColor::fromHsv(240, 255, 255) << 0xFF0000;
}

void ColourConversionTest::colourValueOf() {
  QFETCH(QColor, colour);
  QFETCH(int, expected);
  QCOMPARE(ColourValueOf(colour), expected);
  // And back to the same colour, bar its alpha.
  const std::optional<QColor> back = ResolveColour(expected, PaletteSystemColours());
  QVERIFY(back.has_value());
  // The alpha row has rgb() 0x40102030, and setting the top byte gives the opaque 0xFF102030 that
  // comes back. Comparing rgb() also lets the HSV row match, since QColor's own comparison tells
  // colour models apart.
  QCOMPARE(back->rgb(), colour.rgb() | 0xFF000000u);
}

void ColourConversionTest::followsTheDesktopPalette() {
  const QPalette original = QApplication::palette();
  // Made before the palette changes, so the reads below show that it looks the colour up at each
  // call instead of keeping an early copy.
  const PaletteSystemColours desktop;
  QPalette changed = original;
  changed.setColor(QPalette::Active, QPalette::Button, QColor(0xAB, 0xCD, 0xEF));
  QApplication::setPalette(changed);
  // Red 0xAB ends up in the lowest byte, hence 0xEFCDAB. A missing colour becomes 0 and fails the
  // comparison.
  QCOMPARE(desktop.Rgb(15).value_or(0), 0xEFCDABu);
  changed.setColor(QPalette::Active, QPalette::Button, QColor(0x01, 0x02, 0x03));
  QApplication::setPalette(changed);
  QCOMPARE(desktop.Rgb(15).value_or(0), 0x030201u);
  QVERIFY(!desktop.Rgb(-1).has_value());
  QVERIFY(!desktop.Rgb(99).has_value());
  QApplication::setPalette(original);
}

}  // namespace tollory::testing

QTEST_MAIN(tollory::testing::ColourConversionTest)
#include "colour_conversion_test.moc"
