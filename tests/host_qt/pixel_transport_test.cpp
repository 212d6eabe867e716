// The toolkit's start without shared-memory pixels: Qt sees the choice while it connects, the
// programs started afterwards do not inherit it, and a choice the user made stays.
#include <QtTest>

#include "host/qt/pixel_transport.h"

namespace tollory::testing {

class PixelTransportTest : public QObject {
  Q_OBJECT

 private slots:
  void chosenForTheStartOnly_data();
  void chosenForTheStartOnly();
};

void PixelTransportTest::chosenForTheStartOnly_data() {
  QTest::addColumn<bool>("userSet");
  QTest::addColumn<QByteArray>("userValue");
  QTest::addColumn<QByteArray>("whileStarting");
  QTest::newRow("nothing set") << false << QByteArray() << QByteArray("1");
  // Whatever the user set is left as it is, for Qt to read.
  QTest::newRow("set by the user") << true << QByteArray("0") << QByteArray("0");
}

void PixelTransportTest::chosenForTheStartOnly() {
  QFETCH(bool, userSet);
  QFETCH(QByteArray, userValue);
  QFETCH(QByteArray, whileStarting);
  constexpr char kName[] = "QT_XCB_NO_MITSHM";
  qunsetenv(kName);
  if (userSet) qputenv(kName, userValue);

  for (const bool byDestructor : {false, true}) {
    {
      PixelsOverConnection pixels;
      QVERIFY(qEnvironmentVariableIsSet(kName));
      QCOMPARE(qgetenv(kName), whileStarting);
      if (!byDestructor) pixels.Done();
      if (!byDestructor) QCOMPARE(qEnvironmentVariableIsSet(kName), userSet);
    }
    QCOMPARE(qEnvironmentVariableIsSet(kName), userSet);
    if (userSet) QCOMPARE(qgetenv(kName), userValue);
  }
  qunsetenv(kName);
}

}  // namespace tollory::testing

QTEST_GUILESS_MAIN(tollory::testing::PixelTransportTest)
#include "pixel_transport_test.moc"
