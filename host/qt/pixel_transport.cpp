#include "host/qt/pixel_transport.h"

#include <QByteArray>
#include <QtGlobal>

namespace tollory {
namespace {

// Read by Qt's X11 platform plugin (Qt 5 and 6) when it connects to the display.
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
