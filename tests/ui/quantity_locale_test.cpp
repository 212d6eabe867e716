// Quantities typed with the user's locale: a thousands separator only between groups of three
// digits, so a decimal typed with the other convention's separator is rejected, not misread.
#include <QtTest>

#include "core/messages.h"
#include "tests/support/main_window_harness.h"

namespace tollory::testing {

// Drives the order form's quantity box through typing and Tab under a German and a US English
// locale. Qt Test runs the test function once per data row, each time with a fresh window. The
// row's expected subtotal also picks the outcome to check, rejection or a new subtotal.
class QuantityLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void quantityLeftByTab_data();
  void quantityLeftByTab();
};

void QuantityLocaleTest::quantityLeftByTab_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("subtotal");  // empty: rejected
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  // The dot groups thousands in German; dropped without checking the group's length, it would turn
  // 2.5 into 25.
  QTest::newRow("German 2.5") << german << "2.5"
                              << "";
  // The subtotal counts 2, not 2.5: 2 x $95.00 = $190.00, where 2.5 would give $237.50.
  QTest::newRow("German 2,5") << german << "2,5"
                              << "$190.00";
  QTest::newRow("English 2,5") << english << "2,5"
                               << "";
  QTest::newRow("English 0,9") << english << "0,9"
                               << "";
  QTest::newRow("English 2.5") << english << "2.5"
                               << "$190.00";
}

void QuantityLocaleTest::quantityLeftByTab() {
  QFETCH(QLocale, locale);
  QFETCH(QString, typed);
  QFETCH(QString, subtotal);
  MainWindowHarness h(kAdultPrices, kChildPrices, nullptr, locale);
  QVERIFY(h.Start());
  h.ClickBrand("Nike");
  QTest::mouseClick(h.Check(3), Qt::LeftButton);  // Running, $95.00
  QLineEdit* box = h.Box("TxtQty", 3);
  h.TypeInto(box, typed);
  // The text must still stand as typed here, so that Tab is what triggers the verdict.
  QCOMPARE(box->text(), typed);
  QTest::keyClick(box, Qt::Key_Tab);

  auto* subtotalBox = h.Box("TxtSubtotal", 3);
  QVERIFY(subtotalBox != nullptr);
  if (subtotal.isEmpty()) {
    // Comparing the whole list also catches a second message, for instance when the focus returns.
    QCOMPARE(h.messages.shown, std::vector<std::string>{messages::kNotANumber});
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->text(), QString("0"));
    QCOMPARE(subtotalBox->text(), QString("$0.00"));
  } else {
    QVERIFY(h.messages.shown.empty());
    QVERIFY(QApplication::focusWidget() != box);
    QCOMPARE(subtotalBox->text(), subtotal);
  }
}

}  // namespace tollory::testing

QTEST_MAIN(tollory::testing::QuantityLocaleTest)
#include "quantity_locale_test.moc"
