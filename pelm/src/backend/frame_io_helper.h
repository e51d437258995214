#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backend/load_budget.h"
#include "io/file_window.h"
#include "pelm/cipher.h"
#include "pelm/error.h"
#include "pelm/file_system.h"
#include "pelm/recovery.h"
#include "pelm/type_adapter.h"

namespace pelm {

class Keystore;

// What loading a box file left out of the index, in file order: runs of
// damaged frames stepped over because good frames follow them, then a torn
// tail (everything after the last good frame); or, alone, the whole file when
// no frame passes its check and the first runs past the end (a torn first
// write, or a damaged length in front of records another key may still read:
// the file must be kept whole).
struct LoadResult {
  std::vector<DroppedBytes> dropped;
  // The file's length as it was read: recovery acts on that file only.
  int64_t fileLength = 0;

  bool nothingReadable() const {
    return !dropped.empty() && dropped.back().reason == DropReason::nothingReadable;
  }
  // Where a torn tail starts, when there is one.
  std::optional<int64_t> tornTailOffset() const {
    if (dropped.empty() || dropped.back().reason != DropReason::tornTail)
      return std::nullopt;
    return dropped.back().offset;
  }
  // Recovery cuts the file or moves it aside.
  bool changesFile() const { return nothingReadable() || tornTailOffset().has_value(); }
};

inline constexpr const char* kNoFramePassesItsCheck =
    "Cannot open box: no frame passes its check. Wrong key?";
// Loads a box file into a key index. A damaged frame followed by good ones is
// stepped over; only a damage that nothing good follows is a torn tail.
class FrameIoHelper {
 public:
  // How much of a box file loading reads at a time: a chunk that stays in
  // the cache while its frames are deciphered (64 KiB opened boxes of 10,000
  // records faster than 32 KiB, 256 KiB or 1 MiB in the box benchmark).
  static constexpr size_t kDefaultReadChunkSize = 64 * 1024;

  // PelmError when the file holds bytes of which no frame passes its check
  // although its first frame is complete: a wrong key, or not a box file.
  // When the first frame is incomplete instead, the whole file is dropped
  // as nothing readable. The file is read in chunks.
  static LoadResult framesFromFile(FileSystem& fileSystem, const std::string& path,
                                   Keystore& keystore, const TypeRegistry& registry,
                                   PelmCipher& cipher);
  // The same over a file image already in memory.
  static LoadResult framesFromBytes(std::span<const uint8_t> bytes, Keystore& keystore,
                                    const TypeRegistry& registry, PelmCipher& cipher);
  // The one algorithm behind both. PelmError kLoadTooCostly, with nothing of
  // the folder changed, when the file would take more than its budget.
  static LoadResult framesFromWindow(FileWindow& window, Keystore& keystore,
                                     const TypeRegistry& registry, PelmCipher& cipher);
  // The same against a budget the caller keeps.
  static LoadResult framesFromWindow(FileWindow& window, Keystore& keystore,
                                     const TypeRegistry& registry, PelmCipher& cipher,
                                     LoadBudget& budget);

  // Tests make the chunks tiny, so that frames span them; 0 restores the
  // default. Applies to the loads that start afterwards.
  static void setReadChunkSize(size_t bytes);

 private:
  // Whether the frame at offset is checked before the frames inside it: it is
  // short, or the file's end or a frame whose layout fits follows it. A long
  // frame followed by nothing like a frame may owe its length to damage.
  static bool checkedAsItStands(FileWindow& window, size_t offset, size_t length);
  // The lengths lead from the first frame, of `firstLength` bytes, through at
  // least one more, from frame to frame to the file's end, and none of those
  // frames passes its check.
  static bool lengthsChainToTheEnd(FileWindow& window, size_t firstLength, uint32_t keyCrc,
                                   LoadBudget& budget);
};

}  // namespace pelm
