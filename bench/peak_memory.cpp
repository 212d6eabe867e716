/*
 * Reads and resets the kernel's record of this process's peak memory through text files under
 * /proc/self, keeping no state of its own.
 */
#include "bench/peak_memory.h"

#include <fstream>
#include <string>

namespace tollory::bench {

bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  // The buffered write reaches the kernel here, so a refusal shows in the state returned below.
  clear.flush();
  return static_cast<bool>(clear);
}

std::uint64_t PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6));
  }
  return 0;
}

}  // namespace tollory::bench
