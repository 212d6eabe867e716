#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "build_info.h"
#include "host/no_registry.h"
#include "host/qt/message_box.h"
#include "tests/support/host_fakes.h"
#include "tests/support/message_box_answer.h"
#include "tests/support/recording_messages.h"
#include "tests/support/whole_texts.h"
#include "ui/about_dialog.h"
#include "ui/app_icon.h"
#include "ui/texts.h"
#include "ui/twips.h"

namespace tollory {
namespace {

using Messages = testing::RecordingMessages;
using Starter = testing::RecordingStarter;

const std::string kOwnProgram = "/opt/sysinfo/hardinfo";

// One dialog on fakes; the host's own place names kOwnProgram.
struct Harness {
  Messages messages;
  NoRegistry registry;
  Starter starter;
  testing::FakeFileChecker files;  // no files at all
  std::unique_ptr<AboutDialog> dialog =
      std::make_unique<AboutDialog>(messages, registry, starter, files, [] { return kOwnProgram; });

  template <typename T>
  T* Child(const char* name) const {
    return dialog->findChild<T*>(QString::fromLatin1(name));
  }
  bool Open() {
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog.get());
  }
};

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

class AboutDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The dialog keeps its own fonts, so its texts are whole under any desktop's font.
  void textsAreWholeWhateverTheDesktopFont_data() { testing::AddDesktopFontRows(); }
  void textsAreWholeWhateverTheDesktopFont() {
    QFETCH(QFont, desktopFont);
    const testing::ApplicationFontScope desktop(desktopFont);
    Harness h;
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));
    const QStringList cut = testing::CutTexts(*h.dialog);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
  }

  void loadShowsTitleAndVersion() {
    Harness h;
    const QString title = QString::fromUtf8(build_info::kAppTitle);
    QCOMPARE(h.dialog->objectName(), QString("frmAbout"));
    QCOMPARE(h.dialog->windowTitle(), "About " + title);
    QCOMPARE(h.Child<QLabel>("lblTitle")->text(), title);
    const QString version = QString("Version %1.%2.%3")
                                .arg(build_info::kVersionMajor)
                                .arg(build_info::kVersionMinor)
                                .arg(build_info::kVersionRevision);
    QCOMPARE(h.Child<QLabel>("lblVersion")->text(), version);
    QCOMPARE(h.Child<QLabel>("lblVersion")->text(), QString("Version 1.0.0"));
  }

  void controlsHaveTheirNames() {
    Harness h;
    for (const char* name :
         {"picIcon", "lblTitle", "lblVersion", "lblDescription", "lblDisclaimer"}) {
      QVERIFY2(h.Child<QLabel>(name) != nullptr, name);
    }
    QVERIFY(h.Child<QWidget>("Line1_0") != nullptr);
    QVERIFY(h.Child<QWidget>("Line1_1") != nullptr);
    QCOMPARE(h.Child<QPushButton>("cmdOK")->text(), QString("OK"));
    QCOMPARE(h.Child<QPushButton>("cmdSysInfo")->text(), QString("&System Info..."));
    QCOMPARE(AccessibleName(h.Child<QPushButton>("cmdOK")), QString("OK"));
    QCOMPARE(AccessibleName(h.Child<QPushButton>("cmdSysInfo")), QString("System Info..."));
    for (const char* name : {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer"}) {
      QLabel* label = h.Child<QLabel>(name);
      // The note below the rule is left empty.
      QVERIFY2(label->text().isEmpty() == (QByteArray(name) == "lblDisclaimer"), name);
      // Screen readers skip labels of fewer than three words when a dialog opens.
      const QString spoken =
          QByteArray(name) == "lblVersion" ? "Version number 1.0.0" : label->text();
      QCOMPARE(AccessibleName(label), spoken);
    }
    // Read after the labels, a description would say them a second time.
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(h.dialog.get());
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->text(QAccessible::Description), QString());
  }

  // A fixed dialog of the form's size, with no minimise or maximise button, kept out of the
  // task bar.
  void windowIsAFixedToolDialog() {
    Harness h;
    QVERIFY(h.Open());
    QCOMPARE(h.dialog->size(), QSize(Twips(5730), Twips(3555)));
    QCOMPARE(h.dialog->minimumSize(), h.dialog->maximumSize());
    const Qt::WindowFlags flags = h.dialog->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!h.dialog->isModal());
  }

  // Each text fits its label at the form's size: nothing is cut off.
  void textsFitTheirLabels() {
    Harness h;
    for (const char* name : {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer"}) {
      QLabel* label = h.Child<QLabel>(name);
      QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
    }
  }

  void iconIsThirtyTwoSquareInSixteenColours() {
    Harness h;
    const QImage image = ApplicationPixmap().toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    }
    QVERIFY(colours.size() > 2);
    QVERIFY(colours.size() <= 16);
    QCOMPARE(h.Child<QLabel>("picIcon")->pixmap().toImage(), image);
    QVERIFY(!ApplicationIcon().isNull());
    QCOMPARE(h.dialog->windowIcon().pixmap(32, 32).toImage().size(), QSize(32, 32));
  }

  // The etched rule: one grey row of pixels right over two white ones, across the form.
  void separatorIsGreyOverWhite() {
    Harness h;
    QVERIFY(h.Open());
    const QImage image = h.dialog->grab().toImage();
    const int top = Twips(2445);
    const QColor background = h.dialog->palette().color(QPalette::Window);
    for (const int x : {Twips(200), Twips(2800), Twips(5600)}) {
      QCOMPARE(image.pixelColor(x, top - 1), background);
      QCOMPARE(image.pixelColor(x, top), QColor(0x80, 0x80, 0x80));
      QCOMPARE(image.pixelColor(x, top + 1), QColor(Qt::white));
      QCOMPARE(image.pixelColor(x, top + 2), QColor(Qt::white));
      QCOMPARE(image.pixelColor(x, top + 3), background);
    }
  }

  void focusStartsOnOk() {
    Harness h;
    QVERIFY(h.Open());
    QTRY_COMPARE(QApplication::focusWidget(), h.Child<QWidget>("cmdOK"));
  }

  void keyCloses_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
  }
  void keyCloses() {
    QFETCH(int, key);
    Harness h;
    QVERIFY(h.Open());
    QTRY_COMPARE(QApplication::focusWidget(), h.Child<QWidget>("cmdOK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_VERIFY(!h.dialog->isVisible());
    QVERIFY(h.starter.started.empty());
  }

  void okButtonCloses() {
    Harness h;
    QVERIFY(h.Open());
    QTest::mouseClick(h.Child<QPushButton>("cmdOK"), Qt::LeftButton);
    QTRY_VERIFY(!h.dialog->isVisible());
  }

  void sysInfoClick_data() {
    QTest::addColumn<bool>("starts");
    QTest::newRow("started") << true;
    QTest::newRow("cannot start") << false;
  }
  void sysInfoClick() {
    QFETCH(bool, starts);
    Harness h;
    if (!starts) h.starter.failing.insert(kOwnProgram);
    QVERIFY(h.Open());
    QTest::mouseClick(h.Child<QPushButton>("cmdSysInfo"), Qt::LeftButton);
    QCOMPARE(h.starter.started, std::vector<std::string>{kOwnProgram});
    const std::vector<std::string> expected =
        starts ? std::vector<std::string>{}
               : std::vector<std::string>{std::string(texts::kSysInfoUnavailable)};
    QCOMPARE(h.messages.shown, expected);
    QVERIFY(h.dialog->isVisible());
  }

  // The box belongs to the dialog: over it while up, and the dialog's keys work afterwards.
  void realMessageBoxKeepsTheDialogsPlace() {
    QWidget mainWindow;
    mainWindow.setWindowTitle("main window stand-in");
    mainWindow.setGeometry(100, 100, 600, 450);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    MessageBox box;
    NoRegistry registry;
    Starter starter;
    starter.failing.insert(kOwnProgram);
    testing::FakeFileChecker files;  // no files at all
    AboutDialog dialog(box, registry, starter, files, [] { return kOwnProgram; });
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* sysInfo = dialog.findChild<QPushButton*>("cmdSysInfo");
    QTRY_COMPARE(QApplication::focusWidget(), dialog.findChild<QWidget*>("cmdOK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), sysInfo);
    {
      testing::MessageBoxAnswer answer(Qt::Key_Return, &mainWindow);
      QTest::keyClick(sysInfo, Qt::Key_Space);
      QVERIFY(answer.answered);
      QCOMPARE(answer.text, QString::fromUtf8(texts::kSysInfoUnavailable));
      QCOMPARE(answer.owner.data(), &dialog);
      QVERIFY2(answer.centredOnOwner, qPrintable(answer.placement));
      if (testing::StackingReadable()) QVERIFY(answer.ownerAboveMain);
    }
    QTRY_VERIFY(dialog.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), sysInfo);
    if (testing::StackingReadable()) QVERIFY(testing::StackedAbove(&dialog, &mainWindow));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog.isVisible());
  }

  // While the dialog is open, the other window still takes the user's clicks.
  void otherWindowStaysUsable() {
    Harness h;
    QPushButton other("Calculate");
    other.setWindowTitle("main window stand-in");
    other.setGeometry(600, 500, 200, 60);
    QSignalSpy clicks(&other, &QPushButton::clicked);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(h.Open());
    // Through the window, as the window system delivers it, so a modal dialog would block it.
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, other.rect().center());
    QCOMPARE(clicks.count(), 1);
    QVERIFY(h.dialog->isVisible());
  }

  // The program ends when its last window closes; the About dialog counts as one, so closing
  // the main window leaves the program running until the dialog is closed too.
  void programRunsUntilTheDialogCloses() {
    Harness h;
    QWidget mainWindow;
    mainWindow.setWindowTitle("main window stand-in");
    mainWindow.show();
    h.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QVERIFY(QTest::qWaitForWindowExposed(h.dialog.get()));

    // Timers owned here, so none outlives the case when the loop ends early.
    bool ranOnAfterMainClosed = false;
    bool timedOut = false;
    QTimer closeMain, closeDialog, guard;
    for (QTimer* timer : {&closeMain, &closeDialog, &guard}) timer->setSingleShot(true);
    connect(&closeMain, &QTimer::timeout, &mainWindow, &QWidget::close);
    connect(&closeDialog, &QTimer::timeout, this, [&] {
      ranOnAfterMainClosed = !mainWindow.isVisible();
      h.dialog->close();
    });
    connect(&guard, &QTimer::timeout, this, [&] {
      timedOut = true;
      QCoreApplication::quit();
    });
    closeMain.start(0);
    closeDialog.start(300);
    guard.start(10000);
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    QVERIFY(ranOnAfterMainClosed);
    QVERIFY(!timedOut);
  }
};

}  // namespace
}  // namespace tollory

QTEST_MAIN(tollory::AboutDialogTest)
#include "about_dialog_test.moc"
