#pragma once

#include <cstdint>

namespace pelm::map_work {

// The work that building and searching maps has done on this thread, so
// that tests can hold it to a bound by counting instead of timing.
struct Counts {
  uint64_t hashedWords = 0;     // 64-bit words fed to the keyed hash
  uint64_t slotProbes = 0;      // slots of a map's table looked at
  uint64_t keyComparisons = 0;  // keys compared with an entry's key
  friend bool operator==(const Counts&, const Counts&) = default;
};

// Test seam: this thread's counts; assign {} to start again.
Counts& thisThread();

}  // namespace pelm::map_work
