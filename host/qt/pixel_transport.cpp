#include "host/qt/pixel_transport.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>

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
  if (!chosen_) return;
#ifdef Q_OS_WIN
  qputenv(kNoSharedMemory, QByteArray("1"));
#else
  // putenv keeps this text itself. setenv would copy it into a block that glibc keeps, out of
  // everyone's reach, after the variable is taken back, and that the leak check then reports.
  static char assignment[] = "QT_XCB_NO_MITSHM=1";
  ::putenv(assignment);
#endif
}

PixelsOverConnection::~PixelsOverConnection() { Done(); }

void PixelsOverConnection::Done() {
  if (!chosen_) return;
  qunsetenv(kNoSharedMemory);
  chosen_ = false;
}

}  // namespace tollory
