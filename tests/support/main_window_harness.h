#pragma once

// A main window on fakes, with its own data folder, shown and active.

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "host/no_registry.h"
#include "host/qt/clock.h"
#include "tests/support/host_fakes.h"
#include "tests/support/recording_messages.h"
#include "ui/main_window.h"

namespace tollory::testing {

class FixedClock : public Clock {
 public:
  QDateTime Now() const override { return now; }
  QDateTime now = QDateTime(QDate(2026, 12, 22), QTime(13, 4, 5));
};

inline constexpr const char* kAdultPrices =
    "\"Adidas\",60,70,80,90,100\r\n\"Reebok\",55,65,75,85,95\r\n\"Nike\",65,75,85,95,105\r\n"
    "\"Etonic\",0,60,50,70,0\r\n\"Converse\",0,55,0,50,0\r\n";
inline constexpr const char* kChildPrices =
    "\"Adidas\",30,35,40,45,50\r\n\"Nike\",31,36,41,46,51\r\n";

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Whether a window manager runs on the display: only one gives the focus back to a window
// when a message box over it closes, as every desktop does.
inline bool WindowManagerRuns() {
  QProcess xprop;
  xprop.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
  return xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id");
}

struct MainWindowHarness {
  // `store`, when given, takes the place of the in-memory settings (it must outlive this).
  explicit MainWindowHarness(const char* adult = kAdultPrices, const char* child = kChildPrices,
                             SettingsStore* store = nullptr,
                             const QLocale& locale = QLocale(QLocale::English,
                                                             QLocale::UnitedStates))
      : settings(store != nullptr ? *store : ownSettings) {
    if (adult != nullptr) WriteFile(folder.filePath("Adultprices.txt"), adult);
    if (child != nullptr) WriteFile(folder.filePath("Childprices.txt"), child);
    WriteFile(folder.filePath("Password.txt"), "\"Secret\"\r\n");
    window = std::make_unique<MainWindow>(MainWindowServices{
        messages, clock, locale, folder.path().toStdString(), settings, colourDialog, systemColours,
        registry, starter, files, [] { return std::string(); }});
  }

  // Loads and shows the window, and waits until it has the focus.
  bool Start() {
    if (!window->Load()) return false;
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }

  template <typename T = QWidget>
  T* Find(const QString& name) const {
    return window->findChild<T*>(name);
  }
  QLineEdit* Box(const char* kind, int row) const {
    return Find<QLineEdit>(QString::fromLatin1(kind) + u'_' + QString::number(row));
  }
  QCheckBox* Check(int row) const { return Find<QCheckBox>("chkType_" + QString::number(row)); }

  void ClickBrand(const QString& text) const {
    auto* list = Find<QListWidget>("lstBrands");
    const auto items = list->findItems(text, Qt::MatchExactly);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
  }
  // Clicks into a box and types, replacing what it held.
  void TypeInto(QLineEdit* box, const QString& text) const {
    const bool hadFocus = box->hasFocus();
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    // A click into the box that already has the focus only moves the cursor.
    if (hadFocus) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTRY_VERIFY(box->hasSelectedText() || box->text().isEmpty());
    QTest::keyClicks(box, text);
  }

  QTemporaryDir folder;
  RecordingMessages messages;
  FixedClock clock;
  FakeSettings ownSettings;
  SettingsStore& settings;
  FakeColourDialog colourDialog;
  FakeSystemColours systemColours;
  NoRegistry registry;
  RecordingStarter starter;
  DiskFileChecker files;
  std::unique_ptr<MainWindow> window;
};

}  // namespace tollory::testing
