#include <sys/stat.h>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string_view>

#include "host/qt/message_box.h"
#include "tests/support/hostile_files.h"
#include "tests/support/message_box_answer.h"
#include "tests/support/recording_messages.h"
#include "tests/support/whole_texts.h"
#include "ui/password_window.h"

namespace tollory {
namespace {

const QString kGoodbye = "Thank you for using Tollory Shoes System.  Please come again.";
const QString kIncorrect = "Incorrect password!!!  System won't terminate.";
const QColor kMainWindowColour(0x80, 0x40, 0x20);

// One case: its own data folder, a stand-in for the main window, and the password window
// opened on them.
class Harness {
 public:
  explicit Harness(const QString& decimalSeparator = ".") {
    // Which windows were open when each message was shown.
    sink_.whileShown = [this](const std::string&, QWidget*) { Record("message"); };
    mainWindow.setWindowTitle("main window stand-in");
    mainWindow.resize(200, 100);
    mainWindow.show();
    window = new PasswordWindow(sink_, std::filesystem::path(FilePath().toStdString()),
                                decimalSeparator.toStdString(), kMainWindowColour, [this] {
                                  Record("closeMainWindow");
                                  mainWindow.close();
                                });
  }
  ~Harness() { delete window.data(); }

  bool Open() {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
  }

  // As the platform writes it, as the window's messages name it.
  QString FilePath() const { return QDir::toNativeSeparators(folder.filePath("Password.txt")); }

  bool WriteFile(const QByteArray& bytes) {
    QFile file(FilePath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
  }

  QLineEdit* TxtPwd() const { return window->findChild<QLineEdit*>("txtPwd"); }
  QPushButton* CmdOK() const { return window->findChild<QPushButton*>("cmdOK"); }

  // Key presses into the text box; QTest's own key table knows only ASCII.
  void Type(const QString& text) {
    for (QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(TxtPwd(), c.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Click, TxtPwd(), Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
  }

  QStringList Messages() const {
    QStringList texts;
    for (const std::string& text : sink_.shown) texts << QString::fromStdString(text);
    return texts;
  }
  // Each message in a real box, which the test answers.
  void ShowRealBoxes() {
    sink_.whileShown = [this](const std::string& text, QWidget* owner) {
      Record("message");
      MessageBox().ShowMessage(text, owner);
    };
  }

  QTemporaryDir folder;
  QWidget mainWindow;
  QPointer<PasswordWindow> window;
  QStringList events;

 private:
  void Record(const QString& what) {
    events << QString("%1 (main %2, password %3)")
                  .arg(what, mainWindow.isVisible() ? "open" : "closed",
                       window && window->isVisible() ? "open" : "closed");
  }

  testing::RecordingMessages sink_;
};

}  // namespace

class PasswordWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void layout();
  void textsAreWholeWhateverTheDesktopFont_data();
  void textsAreWholeWhateverTheDesktopFont();
  void keyboard();
  void accessibility();
  void backgroundTakenOver();
  void checksTypedTextAgainstStoredField_data();
  void checksTypedTextAgainstStoredField();
  void wrongThenRight();
  void realMessageBoxesKeepThePlace();
  void readsFileOnEveryClick();
  void unusableFileKeepsProgramRunning_data();
  void unusableFileKeepsProgramRunning();
  void ownCloseButtonClosesOnlyItself();
};

void PasswordWindowTest::textsAreWholeWhateverTheDesktopFont_data() {
  testing::AddDesktopFontRows();
}

void PasswordWindowTest::textsAreWholeWhateverTheDesktopFont() {
  QFETCH(QFont, desktopFont);
  const testing::ApplicationFontScope desktop(desktopFont);
  Harness h;
  QVERIFY(h.Open());
  const QStringList cut = testing::CutTexts(*h.window);
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
}

void PasswordWindowTest::layout() {
  Harness h;
  QVERIFY(h.Open());
  PasswordWindow* w = h.window;
  QCOMPARE(w->objectName(), QString("FrmPassword"));
  QCOMPARE(w->windowTitle(), QString("Password"));
  QVERIFY(w->isWindow());
  QCOMPARE(w->geometry(), QRect(404, 330, 312, 222));

  auto* label = w->findChild<QLabel*>("Label1");
  QVERIFY(label);
  QCOMPARE(label->text(), QString("Please enter password in order to terminate the program..."));
  QCOMPARE(label->geometry(), QRect(16, 16, 281, 57));

  QLineEdit* txtPwd = h.TxtPwd();
  QVERIFY(txtPwd);
  QCOMPARE(txtPwd->geometry(), QRect(40, 104, 225, 41));
  QCOMPARE(txtPwd->text(), QString("Text1"));
  QCOMPARE(txtPwd->echoMode(), QLineEdit::Password);
  QCOMPARE(txtPwd->displayText(), QString("*****"));

  QPushButton* cmdOK = h.CmdOK();
  QVERIFY(cmdOK);
  QCOMPARE(cmdOK->text(), QString("&OK"));
  QCOMPARE(cmdOK->geometry(), QRect(88, 176, 121, 33));
  QVERIFY(cmdOK->isDefault());

  const QString family =
#ifdef Q_OS_WIN
      "MS Sans Serif";
#else
      "Liberation Sans";
#endif
  for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(txtPwd),
                           static_cast<QWidget*>(cmdOK)}) {
    QCOMPARE(QFontInfo(control->font()).family(), family);
    QCOMPARE(control->font().pointSizeF(), 12.0);
    QCOMPARE(control->font().bold(), control != txtPwd);
  }
}

void PasswordWindowTest::keyboard() {
  Harness h;
  QVERIFY(h.WriteFile("\"Secret\""));
  QVERIFY(h.Open());
  QTRY_COMPARE(QApplication::focusWidget(), h.TxtPwd());

  // Typing replaces the unseen initial text and every character stays masked.
  h.Type("Secret");
  QCOMPARE(h.TxtPwd()->text(), QString("Secret"));
  QCOMPARE(h.TxtPwd()->displayText(), QString("******"));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), h.CmdOK());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), h.TxtPwd());

  // Enter on the keypad presses the default button too.
  QTest::keyClick(h.TxtPwd(), Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(h.Messages(), QStringList{kGoodbye});
  QTRY_VERIFY(h.window.isNull());
}

void PasswordWindowTest::accessibility() {
  Harness h;
  QVERIFY(h.Open());
  h.Type("Hush-42");

  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(h.TxtPwd());
  QVERIFY(box);
  QCOMPARE(box->role(), QAccessible::EditableText);
  QVERIFY(box->state().passwordEdit);
  QCOMPARE(box->text(QAccessible::Name), QString("Password"));
  for (QAccessible::Text kind :
       {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
    QVERIFY2(!box->text(kind).contains("Hush"), qPrintable(box->text(kind)));
  }
  QAccessibleTextInterface* text = box->textInterface();
  QVERIFY(text);
  QVERIFY(!text->text(0, text->characterCount()).contains("Hush"));

  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(h.CmdOK());
  QVERIFY(button);
  QCOMPARE(button->role(), QAccessible::Button);
  QCOMPARE(button->text(QAccessible::Name), QString("OK"));
}

void PasswordWindowTest::backgroundTakenOver() {
  Harness h;
  QVERIFY(h.Open());
  PasswordWindow* w = h.window;
  auto* label = w->findChild<QLabel*>("Label1");
  const QPalette own = QApplication::palette(h.TxtPwd());
  QVERIFY(own.color(QPalette::Base) != kMainWindowColour);

  QCOMPARE(w->palette().color(QPalette::Window), kMainWindowColour);
  QCOMPARE(label->palette().color(QPalette::Window), kMainWindowColour);
  for (QWidget* control : {static_cast<QWidget*>(h.TxtPwd()), static_cast<QWidget*>(h.CmdOK())}) {
    QCOMPARE(control->palette().color(QPalette::Window), own.color(QPalette::Window));
  }
  QCOMPARE(h.TxtPwd()->palette().color(QPalette::Base), own.color(QPalette::Base));
  QCOMPARE(h.CmdOK()->palette().color(QPalette::Button),
           QApplication::palette(h.CmdOK()).color(QPalette::Button));

  // What is painted: the window's margin and the empty end of the label in the main window's
  // colour, the inside of the text box in its own.
  const QImage image = w->grab().toImage();
  QCOMPARE(image.pixelColor(4, 4), kMainWindowColour);
  QCOMPARE(image.pixelColor(16 + 281 - 3, 16 + 57 - 3), kMainWindowColour);
  QCOMPARE(image.pixelColor(40 + 225 - 10, 104 + 20), own.color(QPalette::Base));
}

void PasswordWindowTest::checksTypedTextAgainstStoredField_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QString>("decimalSeparator");
  QTest::addColumn<QString>("typed");  // empty: nothing typed, the initial text is submitted
  QTest::addColumn<bool>("byEnter");
  QTest::addColumn<bool>("matches");

  QTest::newRow("quoted") << QByteArray("\"Secret\"\r\nrest") << "."
                          << "Secret" << false << true;
  QTest::newRow("quoted, other case") << QByteArray("\"Secret\"") << "."
                                      << "secret" << true << false;
  QTest::newRow("quoted, comma and blanks inside") << QByteArray("\"pass, word \",x") << "."
                                                   << "pass, word " << false << true;
  QTest::newRow("unquoted ends at the comma") << QByteArray("Secret,more\r\n") << "."
                                              << "Secret" << true << true;
  QTest::newRow("unquoted, the whole line") << QByteArray("Secret,more\r\n") << "."
                                            << "Secret,more" << false << false;
  QTest::newRow("unquoted, other case") << QByteArray("Secret") << "."
                                        << "SECRET" << false << false;
  QTest::newRow("leading zeros, typed without") << QByteArray("007\r\n") << "."
                                                << "7" << true << true;
  QTest::newRow("leading zeros, typed as stored") << QByteArray("007\r\n") << "."
                                                  << "007" << true << false;
  QTest::newRow("quoted number kept as written") << QByteArray("\"007\"") << "."
                                                 << "007" << false << true;
  QTest::newRow("quoted number, typed without zeros") << QByteArray("\"007\"") << "."
                                                      << "7" << false << false;
  QTest::newRow("decimal, trailing zeros dropped") << QByteArray("12.50") << "."
                                                   << "12.5" << true << true;
  QTest::newRow("decimal as written") << QByteArray("12.50") << "."
                                      << "12.50" << true << false;
  QTest::newRow("decimal in the user's separator") << QByteArray("12.50") << ","
                                                   << "12,5" << false << true;
  QTest::newRow("decimal, point where the user has a comma") << QByteArray("12.50") << ","
                                                             << "12.5" << false << false;
  QTest::newRow("letters beyond ASCII") << QByteArray("\"Kennwort-\xc3\xa4\"") << "."
                                        << QString::fromUtf8("Kennwort-\xc3\xa4") << true << true;
  QTest::newRow("Text1 with Enter at once") << QByteArray("Text1\r\n") << "."
                                            << "" << true << true;
  QTest::newRow("Text1 with Enter, other password") << QByteArray("Secret") << "."
                                                    << "" << true << false;
}

void PasswordWindowTest::checksTypedTextAgainstStoredField() {
  QFETCH(QByteArray, file);
  QFETCH(QString, decimalSeparator);
  QFETCH(QString, typed);
  QFETCH(bool, byEnter);
  QFETCH(bool, matches);

  Harness h(decimalSeparator);
  QVERIFY(h.WriteFile(file));
  QVERIFY(h.Open());
  if (!typed.isEmpty()) h.Type(typed);
  if (byEnter) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  } else {
    QTest::mouseClick(h.CmdOK(), Qt::LeftButton);
  }

  if (matches) {
    QCOMPARE(h.Messages(), QStringList{kGoodbye});
    // The goodbye comes while both windows are still open; the main window goes first.
    QCOMPARE(h.events, QStringList({"message (main open, password open)",
                                    "closeMainWindow (main open, password open)"}));
    QVERIFY(!h.mainWindow.isVisible());
    QTRY_VERIFY(h.window.isNull());
  } else {
    QCOMPARE(h.Messages(), QStringList{kIncorrect});
    QCOMPARE(h.events, QStringList{"message (main open, password open)"});
    QVERIFY(h.window && h.window->isVisible());
    QCOMPARE(h.TxtPwd()->text(), typed.isEmpty() ? QString("Text1") : typed);
    QVERIFY(h.mainWindow.isVisible());
  }
  // The stored password is read, never written.
  QFile stored(h.FilePath());
  QVERIFY(stored.open(QIODevice::ReadOnly));
  QCOMPARE(stored.readAll(), file);
}

void PasswordWindowTest::wrongThenRight() {
  Harness h;
  QVERIFY(h.WriteFile("\"Secret\"\r\n"));
  QVERIFY(h.Open());
  h.Type("Wrong");
  QTest::keyClick(h.TxtPwd(), Qt::Key_Return);
  QCOMPARE(h.Messages(), QStringList{kIncorrect});
  QCOMPARE(h.TxtPwd()->text(), QString("Wrong"));

  h.TxtPwd()->selectAll();
  h.Type("Secret");
  QTest::mouseClick(h.CmdOK(), Qt::LeftButton);
  QCOMPARE(h.Messages(), QStringList({kIncorrect, kGoodbye}));
  QCOMPARE(h.events.last(), QString("closeMainWindow (main open, password open)"));
  QTRY_VERIFY(h.window.isNull());
  QVERIFY(!h.mainWindow.isVisible());
}

// The box belongs to the password window: over it while up, and the typing goes on in the
// password box afterwards.
void PasswordWindowTest::realMessageBoxesKeepThePlace() {
  Harness h;
  h.ShowRealBoxes();
  QVERIFY(h.WriteFile("\"Secret\"\r\n"));
  QVERIFY(h.Open());
  h.Type("Wrong");
  {
    testing::MessageBoxAnswer answer(Qt::Key_Return, &h.mainWindow);
    QTest::keyClick(h.TxtPwd(), Qt::Key_Return);
    QVERIFY(answer.answered);
    QCOMPARE(answer.text, kIncorrect);
    QCOMPARE(answer.owner.data(), h.window.data());
    QVERIFY2(answer.centredOnOwner, qPrintable(answer.placement));
    if (testing::StackingReadable()) QVERIFY(answer.ownerAboveMain);
  }
  QTRY_VERIFY(h.window->isActiveWindow());
  QTRY_COMPARE(QApplication::focusWidget(), h.TxtPwd());
  QCOMPARE(h.TxtPwd()->text(), QString("Wrong"));
  if (testing::StackingReadable()) QVERIFY(testing::StackedAbove(h.window, &h.mainWindow));

  // Typed straight on: the keys reach the password box.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  for (const char c : QByteArray("Secret")) QTest::keyClick(QApplication::focusWidget(), c);
  {
    testing::MessageBoxAnswer answer(Qt::Key_Return, &h.mainWindow);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(answer.answered);
    QCOMPARE(answer.text, kGoodbye);
  }
  QCOMPARE(h.events.last(), QString("closeMainWindow (main open, password open)"));
  QTRY_VERIFY(h.window.isNull());
  QVERIFY(!h.mainWindow.isVisible());
}

void PasswordWindowTest::readsFileOnEveryClick() {
  Harness h;
  QVERIFY(h.Open());
  h.Type("New");
  QTest::mouseClick(h.CmdOK(), Qt::LeftButton);  // no file yet
  QVERIFY(h.WriteFile("Old"));
  QTest::mouseClick(h.CmdOK(), Qt::LeftButton);
  QVERIFY(h.WriteFile("New"));
  QTest::mouseClick(h.CmdOK(), Qt::LeftButton);

  QCOMPARE(h.Messages().size(), 3);
  QVERIFY(h.Messages()[0].startsWith("The password file"));
  QCOMPARE(h.Messages().mid(1), QStringList({kIncorrect, kGoodbye}));
  QTRY_VERIFY(h.window.isNull());
}

void PasswordWindowTest::unusableFileKeepsProgramRunning_data() {
  QTest::addColumn<QString>("setup");  // "none", "folder", "pipe", "zero" or "bytes" to write
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("problem");

  QTest::newRow("missing") << "none" << QByteArray() << "does not exist";
  QTest::newRow("unreadable (a folder)") << "folder" << QByteArray() << "folder";
  QTest::newRow("empty") << "bytes" << QByteArray() << "no password";
  QTest::newRow("blank lines only") << "bytes" << QByteArray("\r\n   \r\n") << "no password";
  QTest::newRow("unclosed quote") << "bytes" << QByteArray("\"Hush-42") << "closing quote";
  QTest::newRow("too long") << "bytes" << QByteArray(5000, 'a') << "longer than";
  // Reading these would never end, and the form would wait on Enter for good.
  QTest::newRow("named pipe") << "pipe" << QByteArray()
                              << "this is a named pipe, not a regular file";
  QTest::newRow("link to /dev/zero") << "zero" << QByteArray() << "this is a device";
}

void PasswordWindowTest::unusableFileKeepsProgramRunning() {
  QFETCH(QString, setup);
  QFETCH(QByteArray, bytes);
  QFETCH(QString, problem);

  Harness h;
  if (setup == "folder") QVERIFY(QDir(h.folder.path()).mkdir("Password.txt"));
  if (setup == "bytes") QVERIFY(h.WriteFile(bytes));
  if (setup == "pipe" && !testing::MakeNamedPipe(h.FilePath())) QSKIP("no named pipes here");
  if (setup == "zero" && !testing::LinkToEndlessDevice(h.FilePath())) QSKIP("no /dev/zero here");
  QVERIFY(h.Open());
  h.Type("Hush-42");
  QTest::keyClick(h.TxtPwd(), Qt::Key_Return);

  QCOMPARE(h.Messages().size(), 1);
  const QString message = h.Messages().first();
  QVERIFY2(message.startsWith("The password file \"" + h.FilePath() + "\" cannot be used: "),
           qPrintable(message));
  QVERIFY2(message.contains(problem), qPrintable(message));
  QVERIFY2(message.endsWith(".  The program keeps running."), qPrintable(message));
  QVERIFY(!message.contains("Hush"));

  QTest::qWait(50);  // a close would have been posted by now
  QVERIFY(h.window && h.window->isVisible());
  QCOMPARE(h.TxtPwd()->text(), QString("Hush-42"));
  QVERIFY(h.mainWindow.isVisible());
  QCOMPARE(h.events, QStringList{"message (main open, password open)"});
}

void PasswordWindowTest::ownCloseButtonClosesOnlyItself() {
  Harness h;
  QVERIFY(h.WriteFile("Text1"));
  QVERIFY(h.Open());
  h.Type("Secret");
  h.window->windowHandle()->close();  // as the title bar's close button does

  QTRY_VERIFY(h.window.isNull());
  QVERIFY(h.Messages().isEmpty());
  QVERIFY(h.events.isEmpty());
  QVERIFY(h.mainWindow.isVisible());
}

}  // namespace tollory

QTEST_MAIN(tollory::PasswordWindowTest)
#include "password_window_test.moc"
