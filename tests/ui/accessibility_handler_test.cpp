// The program puts its own update handler in front of Qt's accessibility events, to keep a
// password box's typed text from assistive tools (ui/accessibility.cpp). That rests on how Qt
// hands events to an installed handler; these tests fail when a Qt update changes it.
#include <QAccessible>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "ui/accessibility.h"

namespace tollory {
namespace {

// Every text change event that reached the handler installed before the program's.
QStringList* received = nullptr;

void RecordTextChanges(QAccessibleEvent* event) {
  if (event->type() == QAccessible::TextInserted)
    received->append(static_cast<QAccessibleTextInsertEvent*>(event)->textInserted());
}

}  // namespace

class AccessibilityHandlerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    received = &texts_;
    // Events reach an update handler only while assistive tools listen: the test runs on an
    // accessibility bus of its own, where the toolkit's bridge comes up on its own time.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    QAccessible::installUpdateHandler(&RecordTextChanges);
    InstallAccessibility();
  }

  // The program's handler took the place of the one before it, and hands it every event.
  void replacesTheHandlerAndPassesEventsOn() {
    const QAccessible::UpdateHandler ours = QAccessible::installUpdateHandler(nullptr);
    QVERIFY(ours != nullptr);
    QVERIFY(ours != &RecordTextChanges);
    QVERIFY(QAccessible::installUpdateHandler(ours) == nullptr);

    QLineEdit box;
    texts_.clear();
    QTest::keyClicks(&box, "ab");
    QCOMPARE(texts_, (QStringList{"a", "b"}));
  }

  // What is typed into a password box reaches the handler before the program's only as masks.
  void passesPasswordTextOnMasked() {
    QLineEdit box;
    box.setEchoMode(QLineEdit::Password);
    texts_.clear();
    QTest::keyClicks(&box, "ab");
    QCOMPARE(texts_.size(), 2);
    for (const QString& text : texts_) {
      QCOMPARE(text.size(), 1);
      QVERIFY2(text != "a" && text != "b", qPrintable(text));
    }
  }

  // Handing an event on leaves the program's handler installed, where it was.
  void staysInstalledAfterAnEvent() {
    QLineEdit box;
    QTest::keyClicks(&box, "c");
    const QAccessible::UpdateHandler ours = QAccessible::installUpdateHandler(nullptr);
    QVERIFY(ours != nullptr);
    QVERIFY(ours != &RecordTextChanges);
    QAccessible::installUpdateHandler(ours);
  }

 private:
  QStringList texts_;
};

}  // namespace tollory

QTEST_MAIN(tollory::AccessibilityHandlerTest)
#include "accessibility_handler_test.moc"
