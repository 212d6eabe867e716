#include "host/qt/plain_frame.h"

namespace tollory {

// Windows draws exactly the buttons that the window flags ask for.
void AskForPlainFrame(QWidget*) {}

void AskForOwnerlessUtility(QWidget*) {}

void AskToBePlacedByOwner(QWidget*, QWidget*) {}

}  // namespace tollory
