#pragma once

#include <cstdint>

namespace tollory::bench {

// Sets the process's peak resident size back to its current size (Linux 4.0 and later), so
// that each benchmark's peak is its own. False when the kernel does not allow it.
bool ResetPeakResident();

// The process's peak resident size in KiB since the start or the last reset (VmHWM).
std::uint64_t PeakResidentKiB();

}  // namespace tollory::bench
