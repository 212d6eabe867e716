#include "host/qt/font_warmup.h"

#include <system_error>

#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif

namespace tollory {

FontWarmup::FontWarmup() {
#ifndef _WIN32
  try {
    // FcInit loads the configuration once per process; the toolkit's own call then returns.
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // Without a thread the toolkit reads the configuration itself, as it always can.
  }
#endif
}

FontWarmup::~FontWarmup() { Wait(); }

void FontWarmup::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace tollory
