#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tollory::rizEdidodoz window;
  window.show();
  return app.exec();
}
