#include "ui/main_window.h"

namespace tollory {

rizEdidodoz::rizEdidodoz(QWidget* parent) : QMainWindow(parent) { setObjectName("rizEdidodoz"); }

}  // namespace tollory
