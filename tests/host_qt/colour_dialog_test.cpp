/*
 * Operates the colour dialog with real key presses and clicks, and checks what ShowColor returns.
 * That call does not return until the dialog closes, so Show queues the user's part on a timer
 * beforehand, and it runs in the event loop while the dialog is open. The user's part types a
 * colour into the dialog, then confirms or cancels. What it sees goes into local variables of the
 * test, which are checked once ShowColor is back.
 */
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "host/qt/qt_colour_dialog.h"

namespace tollory::testing {
namespace {

QColorDialog* OpenDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Hidden dialogs do not count, so a null result also tells the tests that the dialog has
    // closed.
    if (widget->objectName() == "dlgShoes" && widget->isVisible())
      return qobject_cast<QColorDialog*>(widget);
  }
  return nullptr;
}

// The dialog's "HTML:" box, which shows the current colour as #rrggbb.
QLineEdit* HtmlBox(QColorDialog* dialog) {
  // Found by its text, so look it up before typing: a half-typed colour would not match.
  static const QRegularExpression html("^#[0-9a-f]{6}$");
  for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
    if (html.match(box->text()).hasMatch()) return box;
  }
  return nullptr;
}

// Null when the dialog has no button box or the box lacks that button.
QPushButton* Button(QColorDialog* dialog, QDialogButtonBox::StandardButton which) {
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  return buttons ? buttons->button(which) : nullptr;
}

}  // namespace

class ColourDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void confirmsTheChosenColour_data();
  void confirmsTheChosenColour();
  void cancelGivesNothing_data();
  void cancelGivesNothing();

 private:
  // Runs `user` on the open dialog while ShowColor waits for it; the dialog is closed
  // afterwards whatever `user` did, so a failing check cannot leave the test hanging.
  std::optional<std::uint32_t> Show(QtColourDialog& dialog, std::uint32_t initial,
                                    const std::function<void(QColorDialog*)>& user);
};

std::optional<std::uint32_t> ColourDialogTest::Show(
    QtColourDialog& dialog, std::uint32_t initial, const std::function<void(QColorDialog*)>& user) {
  // A zero timer fires only when events are next processed, which here is inside ShowColor.
  // Running the user's part directly would find no dialog.
  QTimer::singleShot(0, this, [&user] {
    QTRY_VERIFY(OpenDialog() != nullptr);
    QColorDialog* shown = OpenDialog();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    user(shown);
    // Looked up afresh, because the user's part normally has closed the dialog and `shown` may no
    // longer be valid.
    if (QColorDialog* left = OpenDialog()) left->reject();
  });
  return dialog.ShowColor(initial);
}

void ColourDialogTest::confirmsTheChosenColour_data() {
  QTest::addColumn<bool>("byEnter");  // else Tab out of the box and click OK
  QTest::newRow("Enter in the colour box") << true;
  QTest::newRow("OK button") << false;
}

void ColourDialogTest::confirmsTheChosenColour() {
  QFETCH(bool, byEnter);
  QMainWindow parent;
  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  QtColourDialog dialog(&parent);

  QColor opened;
  bool modalOverParent = false;
  // The low byte 0xFF is red, so 0x004080FF must open as QColor(0xFF, 0x80, 0x40). A failed check
  // in the lambda leaves only the lambda, not the test.
  const auto result = Show(dialog, 0x004080FFu, [&](QColorDialog* shown) {
    opened = shown->currentColor();
    modalOverParent = shown->isModal() && shown->parentWidget() == &parent;
    QLineEdit* box = HtmlBox(shown);
    QVERIFY(box != nullptr);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // Selects the old text so that the typed colour replaces it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "#0000ff");
    if (byEnter) {
      QTest::keyClick(box, Qt::Key_Return);
    } else {
      QTest::keyClick(box, Qt::Key_Tab);
      // Wait for the dialog to take the colour over before OK is clicked.
      QTRY_COMPARE(shown->currentColor(), QColor(0, 0, 255));
      QTest::mouseClick(Button(shown, QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // The dialog must close through the user's own action, before Show's clean-up could reject it.
    QTRY_VERIFY(OpenDialog() == nullptr);
  });
  QCOMPARE(opened, QColor(0xFF, 0x80, 0x40));
  QVERIFY(modalOverParent);
  QVERIFY(result.has_value());
  QCOMPARE(*result, 0xFF0000u);
}

void ColourDialogTest::cancelGivesNothing_data() {
  QTest::addColumn<bool>("byEscape");  // else the Cancel button
  QTest::newRow("Escape") << true;
  QTest::newRow("Cancel button") << false;
}

void ColourDialogTest::cancelGivesNothing() {
  QFETCH(bool, byEscape);
  QtColourDialog dialog;
  // Set only at the end of the user's part. If a check there fails, Show rejects the dialog and
  // the result is empty anyway, so an empty result alone would prove nothing.
  bool cancelled = false;
  const auto result = Show(dialog, 255, [&](QColorDialog* shown) {
    // A colour picked before the cancel must not come through.
    QLineEdit* box = HtmlBox(shown);
    QVERIFY(box != nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "#00ff00");
    QTest::keyClick(box, Qt::Key_Tab);
    // Makes sure green really was picked, so that there is something for the cancel to discard.
    QTRY_COMPARE(shown->currentColor(), QColor(0, 255, 0));
    if (byEscape)
      QTest::keyClick(shown, Qt::Key_Escape);
    else
      QTest::mouseClick(Button(shown, QDialogButtonBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(OpenDialog() == nullptr);
    cancelled = true;
  });
  QVERIFY(cancelled);
  QVERIFY(!result.has_value());
}

}  // namespace tollory::testing

// QTEST_MAIN creates the application object before the slots run; the dialog's widgets cannot
// exist without it.
QTEST_MAIN(tollory::testing::ColourDialogTest)
#include "colour_dialog_test.moc"
