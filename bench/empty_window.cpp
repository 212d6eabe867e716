// The start-up floor: an empty main window with a menu bar, built with the program's flags.
// Its event loop ends on SIGTERM (which the start-up benchmark sends once the first frame is
// on the screen), or by itself after the first frame when TOLLORY_QUIT_AFTER_FIRST_FRAME is
// "1".
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "bench/first_frame_exit.h"
#include "host/qt/termination_watcher.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tollory::TerminationWatcher termination;
  QObject::connect(&termination, &tollory::TerminationWatcher::terminationRequested, &app,
                   [] { QCoreApplication::exit(0); });

  QMainWindow window;
  window.setWindowTitle("Empty window");
  window.menuBar()->addMenu("&File");
  // The order form's size: its inner area of 6975 x 6195 twips under the menu bar.
  window.resize(465, 413 + window.menuBar()->sizeHint().height());
  tollory::QuitAfterFirstFrameWhenAsked(window);
  window.show();
  return QApplication::exec();
}
