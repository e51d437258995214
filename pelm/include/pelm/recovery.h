#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelm {

// Why an open left bytes of a box file out of the box.
enum class DropReason {
  // Frames failing their check with frames that pass it after them: stepped
  // over, and left in the file.
  damagedFrames,
  // Everything after the last frame that passes its check: cut off.
  tornTail,
  // No frame passes its check and the first runs past the end: the whole
  // file is moved aside and the box starts empty.
  nothingReadable,
};

struct DroppedBytes {
  DropReason reason;
  int64_t offset;  // in the box file as it was found
  int64_t length;
  friend bool operator==(const DroppedBytes&, const DroppedBytes&) = default;
};

// What recovery did while a box was opened; reported only when it did
// something.
struct RecoveryReport {
  std::string boxFile;
  std::vector<DroppedBytes> dropped;  // in file order
  std::optional<std::string> movedAsideTo;

  int64_t droppedBytes(DropReason reason) const {
    int64_t total = 0;
    for (const DroppedBytes& run : dropped) {
      if (run.reason == reason)
        total += run.length;
    }
    return total;
  }
};

using RecoveryReporter = std::function<void(const RecoveryReport&)>;

// The default reporter: prints "Recovering corrupted box." on standard
// output.
void printRecovery(const RecoveryReport& report);

}  // namespace pelm
