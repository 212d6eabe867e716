#include "host/qt/font_warmup.h"

#include <system_error>

#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tollory {

FontWarmup::FontWarmup() {
#ifndef _WIN32
#ifdef __GLIBC__
  // Every thread takes its memory from the one heap. glibc would give the thread a heap of its
  // own, where the font configuration it reads (about 400 KiB) stays apart from all that the
  // program frees later, and so costs that much more memory.
  mallopt(M_ARENA_MAX, 1);
#endif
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
