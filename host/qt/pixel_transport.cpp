#include "host/qt/pixel_transport.h"

#include <QByteArray>
#include <QtGlobal>

namespace tollory {
namespace {

// Replaces Qt's own choice of how the X11 platform plugin sends a window's pixels (shared
// memory whenever the server offers it), for the reason given in the header. Written against
// Qt 6.4, whose plugin reads this variable, undocumented, when it connects to the display (Qt 5
// did too); a Qt that stops reading it only brings the waits back.
constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";

}  // namespace

PixelsOverConnection::PixelsOverConnection()
    : chosen_(!qEnvironmentVariableIsSet(kNoSharedMemory)) {
  if (chosen_) qputenv(kNoSharedMemory, QByteArray("1"));
}

PixelsOverConnection::~PixelsOverConnection() { Done(); }

void PixelsOverConnection::Done() {
  if (!chosen_) return;
  qunsetenv(kNoSharedMemory);
  chosen_ = false;
}

}  // namespace tollory
