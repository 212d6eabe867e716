#include <QApplication>
#include <QLocale>
#include <QTimer>

#include "app/command_line.h"
#include "app/toolkit_start.h"
#include "host/platform_services.h"
#include "host/qt/clock.h"
#include "host/qt/font_warmup.h"
#include "host/qt/message_box.h"
#include "host/qt/pixel_transport.h"
#include "host/qt/qt_colour_dialog.h"
#include "host/qt/session_end_watcher.h"
#include "host/qt/termination_watcher.h"
#include "host/samples_folder.h"
#include "ui/app_icon.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  if (const int status = tollory::AnswerWithoutToolkit(argc, argv); status >= 0) return status;
  // The fonts are got ready while the toolkit connects to the display.
  tollory::FontWarmup fontWarmup;
  tollory::ToolkitStart toolkitStart;
  tollory::PixelsOverConnection pixels;
  QApplication app(argc, argv);
  pixels.Done();
  // The toolkit has taken its own options out of the arguments.
  if (const int status = tollory::AnswerProgramArguments(argc, argv); status >= 0) {
    toolkitStart.Discard();
    return status;
  }
  toolkitStart.Done();
  QApplication::setApplicationName("tollory-shoes");
  QApplication::setWindowIcon(tollory::ApplicationIcon());
  // The program ends when its last window closes, and an open About dialog counts as one;
  // the order form says when it has closed for good.
  QApplication::setQuitOnLastWindowClosed(false);

  tollory::MessageBox messageBox;
  tollory::SystemClock clock;
  tollory::QtColourDialog colourDialog;
  const tollory::PlatformServices platform = tollory::MakePlatformServices();

  tollory::MainWindow window(tollory::MainWindowServices{
      messageBox, clock, QLocale::system(), platform.dataFolder, *platform.settings, colourDialog,
      *platform.systemColours, *platform.registry, *platform.programStarter, *platform.files,
      platform.ownSysInfo, tollory::ProgramSamplesFolder()});
  colourDialog.SetParent(&window);

  QObject::connect(&window, &tollory::MainWindow::closedForGood, &app, [&window] {
    if (QWidget* about = window.openAboutDialog()) {
      QObject::connect(about, &QObject::destroyed, qApp, &QCoreApplication::quit);
    } else {
      QCoreApplication::quit();
    }
  });
  // The desktop session is ending: the order form may close now.
  tollory::SessionEndWatcher sessionEnd;
  QObject::connect(&sessionEnd, &tollory::SessionEndWatcher::sessionEnding, &window,
                   &tollory::MainWindow::CloseForGood);
  // Asked to terminate, the program ends at once: quit() would first ask the windows to close,
  // which the order form refuses.
  tollory::TerminationWatcher termination;
  QObject::connect(&termination, &tollory::TerminationWatcher::terminationRequested, &app,
                   [] { QCoreApplication::exit(0); });

  if (!window.Load()) return 1;
  window.show();
  return QApplication::exec();
}
