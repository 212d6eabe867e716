#pragma once

#include <thread>

namespace tollory {

// Reads the desktop's font configuration on a thread of its own while the program connects to
// the display, so that the toolkit finds it ready when the first window asks for a font (on
// Linux that reading is the largest single cost of showing the order form). Wait(), or the
// destructor, joins the thread: call it before any window is made. Where the toolkit reads
// no such configuration, nothing is started.
class FontWarmup {
 public:
  FontWarmup();
  ~FontWarmup();
  FontWarmup(const FontWarmup&) = delete;
  FontWarmup& operator=(const FontWarmup&) = delete;

  void Wait();

 private:
  std::thread thread_;
};

}  // namespace tollory
