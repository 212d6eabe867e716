// The frames Windows itself gives the three windows: the window styles of their native
// windows, which is what the title bar and the task bar are drawn from.
#include <QTest>
#include <QWidget>
#include <memory>

#include "host/file_checker.h"
#include "host/no_registry.h"
#include "tests/support/host_fakes.h"
#include "tests/support/main_window_harness.h"
#include "tests/support/recording_messages.h"
#include "ui/about_dialog.h"
#include "ui/password_window.h"

// Last: its MessageBox macro would rename the program's own MessageBox class above.
#include <windows.h>

namespace tollory {
namespace {

LONG_PTR Style(QWidget& window) {
  return GetWindowLongPtrW(reinterpret_cast<HWND>(window.winId()), GWL_STYLE);
}
LONG_PTR ExStyle(QWidget& window) {
  return GetWindowLongPtrW(reinterpret_cast<HWND>(window.winId()), GWL_EXSTYLE);
}

}  // namespace

class FrameStylesTest : public QObject {
  Q_OBJECT

 private slots:
  void mainWindowHasNoSystemMenuAndNoBoxes();
  void aboutDialogHasNoBoxesAndNoTaskBarEntry();
  void passwordWindowHasTheUsualButtons();
};

void FrameStylesTest::mainWindowHasNoSystemMenuAndNoBoxes() {
  testing::MainWindowHarness h;
  QVERIFY(h.Start());
  const LONG_PTR style = Style(*h.window);
  QVERIFY(style & WS_CAPTION);
  QVERIFY(!(style & WS_SYSMENU));
  QVERIFY(!(style & WS_MINIMIZEBOX));
  QVERIFY(!(style & WS_MAXIMIZEBOX));
  // The frame stays resizable.
  QVERIFY(style & WS_THICKFRAME);
  QVERIFY(!(ExStyle(*h.window) & WS_EX_TOOLWINDOW));
}

void FrameStylesTest::aboutDialogHasNoBoxesAndNoTaskBarEntry() {
  testing::RecordingMessages messages;
  NoRegistry registry;
  testing::RecordingStarter starter;
  DiskFileChecker files;
  AboutDialog dialog(messages, registry, starter, files, {});
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const LONG_PTR style = Style(dialog);
  QVERIFY(style & WS_SYSMENU);  // the close button
  QVERIFY(!(style & WS_MINIMIZEBOX));
  QVERIFY(!(style & WS_MAXIMIZEBOX));
  // A tool window has no task-bar button.
  QVERIFY(ExStyle(dialog) & WS_EX_TOOLWINDOW);
  QVERIFY(!(ExStyle(dialog) & WS_EX_APPWINDOW));
}

void FrameStylesTest::passwordWindowHasTheUsualButtons() {
  testing::RecordingMessages messages;
  auto* window = new PasswordWindow(messages, "Password.txt", ".", Qt::gray, [] {});
  const std::unique_ptr<QWidget> owner(window);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  const LONG_PTR style = Style(*window);
  QVERIFY(style & WS_SYSMENU);
  QVERIFY(style & WS_MINIMIZEBOX);
  QVERIFY(style & WS_MAXIMIZEBOX);
  QVERIFY(!(ExStyle(*window) & WS_EX_TOOLWINDOW));
}

}  // namespace tollory

QTEST_MAIN(tollory::FrameStylesTest)
#include "frame_styles_test.moc"
