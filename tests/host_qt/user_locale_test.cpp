// Numbers as each locale the host offers writes them, read back through that locale's
// separators and currency symbol.
#include <QtTest>

#include "core/read_number.h"
#include "host/qt/user_locale.h"

namespace tollory::testing {

// Qt Test runs each private slot as a test, except that the slot ending in _data fills the table
// for its namesake, which then runs once per row.
class UserLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void readsWhatEveryLocaleWrites();
  void separatorsOfNamedLocales_data();
  void separatorsOfNamedLocales();
};

// Every locale with Western digits (ReadNumber reads no others): its own text of a grouped
// number and of a fraction reads back, and a decimal written with its grouping character is
// not a number.
void UserLocaleTest::readsWhatEveryLocaleWrites() {
  int tried = 0;
  for (const QLocale& locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    if (locale.zeroDigit() != "0") continue;
    const NumberFormat format = NumberFormatOf(locale);
    const QString name = locale.name();
    ++tried;
    const QString thousand = locale.toString(1000);
    // An empty result compares unequal to a number, so a failed read fails here just as a wrong
    // value does.
    QVERIFY2(ReadNumber(thousand.toStdString(), format) == 1000.0,
             qPrintable(name + " " + thousand));
    const QString fraction = locale.toString(1234.5, 'f', 1);
    QVERIFY2(ReadNumber(fraction.toStdString(), format) == 1234.5,
             qPrintable(name + " " + fraction));
    // Locales that write a different minus sign, or add marks around it, skip only this check;
    // their other checks still run.
    if (locale.negativeSign() == "-") {
      const QString negative = locale.toString(-12.25, 'f', 2);
      QVERIFY2(ReadNumber(negative.toStdString(), format) == -12.25,
               qPrintable(name + " " + negative));
    }
    // Without a separator the text would be "25", a valid number. With a comma it is "2,5", where
    // a single digit follows the separator, so it must not be read as 25.
    if (!format.thousandsSeparator.empty()) {
      const std::string misread = "2" + format.thousandsSeparator + "5";
      QVERIFY2(!ReadNumber(misread, format),
               qPrintable(name + " " + QString::fromStdString(misread)));
    }
  }
  // Guards against a pass that proves nothing, as when the locale list comes back nearly empty or
  // the digit filter skips almost everything.
  QVERIFY(tried > 100);
}

void UserLocaleTest::separatorsOfNamedLocales_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("value");  // NaN: not a number
  // NaN marks rows whose text must be rejected, which lets one double column hold both kinds of
  // expectation.
  const double no = qQNaN();
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale french(QLocale::French, QLocale::France);
  const QLocale swiss(QLocale::German, QLocale::Switzerland);
  QTest::newRow("en_US 2.5") << english << "2.5" << 2.5;
  QTest::newRow("en_US 2,5") << english << "2,5" << no;
  QTest::newRow("en_US 0,9") << english << "0,9" << no;
  QTest::newRow("en_US 1,000") << english << "1,000" << 1000.0;
  QTest::newRow("en_US $1,000") << english << "$1,000" << 1000.0;
  // The same text as the first en_US row with the opposite outcome: here the dot groups digits,
  // and one digit after it is no group.
  QTest::newRow("de_DE 2.5") << german << "2.5" << no;
  QTest::newRow("de_DE 2,5") << german << "2,5" << 2.5;
  QTest::newRow("de_DE 1.000") << german << "1.000" << 1000.0;
  QTest::newRow("de_DE 1.000 €") << german << "1.000 \u20ac" << 1000.0;
  // The comma is the decimal separator here, so the four zeros are decimals and the result is 1,
  // not 10000.
  QTest::newRow("de_DE 1,0000") << german << "1,0000" << 1.0;
  QTest::newRow("fr_FR 1 000 (plain space)") << french << "1 000" << 1000.0;
  // The separator is taken from the locale itself, so the row follows whatever character Qt's
  // locale data holds, while the row above types an ordinary space.
  QTest::newRow("fr_FR 1 000 (its own separator)")
      << french << QString("1") + french.groupSeparator() + "000" << 1000.0;
  QTest::newRow("fr_FR 2.5") << french << "2.5" << no;
  QTest::newRow("de_CH 2.5") << swiss << "2.5" << 2.5;
  QTest::newRow("de_CH 1’000") << swiss << QString("1") + swiss.groupSeparator() + "000" << 1000.0;
  QTest::newRow("de_CH 2,5") << swiss << "2,5" << no;
}

void UserLocaleTest::separatorsOfNamedLocales() {
  QFETCH(QLocale, locale);
  QFETCH(QString, text);
  QFETCH(double, value);
  const auto read = ReadNumber(text.toStdString(), NumberFormatOf(locale));
  // NaN never equals itself, so rejected rows need this branch rather than the comparison below.
  if (qIsNaN(value)) {
    // If a number was read after all, the message shows it; value_or keeps the expression valid
    // when there is none.
    QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
  } else {
    QVERIFY(read.has_value());
    QCOMPARE(*read, value);
  }
}

}  // namespace tollory::testing

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tollory::testing::UserLocaleTest)
#include "user_locale_test.moc"
