// A window that minimises itself a moment after it is shown, as the minimise button of Qt's own
// title bar does: on Wayland that is the one minimise a program hears of, since the compositor
// tells it of none. With --keep the window is kept in its normal state as the program's windows
// are. It prints "minimised" once it has asked, and runs until it is ended.
//
// Usage: minimise_probe [--keep]
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstring>

#include "host/qt/normal_state_keeper.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("tollory-minimise-probe");
  window.resize(300, 200);
  if (argc > 1 && std::strcmp(argv[1], "--keep") == 0) tollory::KeepInNormalState(&window);
  window.show();
  QTimer::singleShot(1000, &window, [&window] {
    // What the title bar of Qt 6.4 does on a click of its minimise button.
    window.windowHandle()->setWindowState(Qt::WindowMinimized);
    std::puts("minimised");
    std::fflush(stdout);
  });
  return QApplication::exec();
}
