#pragma once

#include <QIcon>
#include <QPixmap>

namespace tollory {

// The program's 32 x 32 picture of a shoe, drawn in 16 colours and built into the program.
QPixmap ApplicationPixmap();

// The same picture as the icon of the program's windows.
QIcon ApplicationIcon();

}  // namespace tollory
