#include "host/qt/font_warmup.h"

#include <system_error>

#ifndef _WIN32
#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <atomic>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tollory {

#ifndef _WIN32
namespace {

// Whether the thread may go on to the toolkit's font database. The toolkit's start-up routines
// are plain functions, so the one warm-up of the process keeps its state here.
enum Stage : int { kWaitingForToolkit, kToolkitReady, kCancelled };
std::atomic<int> stage{kWaitingForToolkit};
FontWarmup* running = nullptr;

void Settle(int outcome) {
  int expected = kWaitingForToolkit;
  if (stage.compare_exchange_strong(expected, outcome)) stage.notify_all();
}

// Called from the QApplication constructor, which (in Qt 6.4) has made the platform plugin by
// then. The plugin's screens show that it has connected; without them the database is left for
// the toolkit to fill, as it always can.
void ToolkitReady() {
  Settle(QGuiApplication::primaryScreen() != nullptr ? kToolkitReady : kCancelled);
}

// Called first thing in the QApplication destructor: the thread does not outlive the toolkit.
void ToolkitEnding() {
  if (running != nullptr) running->Wait();
}

}  // namespace
#endif

FontWarmup::FontWarmup() {
#ifndef _WIN32
#ifdef __GLIBC__
  // Two heaps: the thread takes its memory from one of its own, so that neither it nor the
  // main thread waits for the other's heap while both start up (in one heap they did, dozens of
  // times, for about 1.5 ms of the first frame); every later thread shares one of the two. The
  // thread's heap keeps what the configuration leaves free in it: about 150 KiB more memory.
  mallopt(M_ARENA_MAX, 2);
#endif
  stage.store(kWaitingForToolkit);
  try {
    thread_ = std::thread([] {
      // FcInit loads the configuration once per process; the toolkit's own call then returns.
      FcInit();
      stage.wait(kWaitingForToolkit);
      // The database is filled once, under the toolkit's own lock: a window that asks for a
      // font meanwhile waits for it, as it would while filling it itself.
      if (stage.load() == kToolkitReady) QFontDatabase::families();
    });
  } catch (const std::system_error&) {
    // Without a thread the toolkit reads the configuration itself, as it always can.
    return;
  }
  running = this;
  qAddPreRoutine(ToolkitReady);
  qAddPostRoutine(ToolkitEnding);
#endif
}

FontWarmup::~FontWarmup() {
  Wait();
#ifndef _WIN32
  running = nullptr;
#endif
}

void FontWarmup::Wait() {
#ifndef _WIN32
  // Without a toolkit that has connected, the thread goes no further than the configuration.
  Settle(kCancelled);
#endif
  if (thread_.joinable()) thread_.join();
}

}  // namespace tollory
