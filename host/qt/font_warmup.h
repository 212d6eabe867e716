#pragma once

#include <thread>

namespace tollory {

// Gets the desktop's fonts ready on a thread of its own while the program connects to the
// display, so that the order form finds them ready when it first asks for a font (on Linux that
// is the largest single cost of showing it). The thread
//  - reads the font configuration, which needs nothing of the toolkit;
//  - then, once the toolkit has connected (from inside the QApplication constructor), fills the
//    toolkit's font database, which the form's first text would otherwise fill.
// Make one, just before the QApplication. The thread ends before the QApplication does; Wait(),
// or the destructor, joins it. Where the toolkit reads no such configuration, nothing is started.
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
