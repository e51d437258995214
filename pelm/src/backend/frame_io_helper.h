#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
inline constexpr const char* kLoadTooCostly =
    "Cannot open box: stepping over its damaged frames takes far more work than reading the "
    "file. It was left as it is.";

// The bytes one load may checksum (and so decipher and decode): a small
// multiple of the file's length and a fixed allowance, so that no arrangement
// of bytes, such as length fields planted to look like many long frames, makes
// an open cost much more than reading the file. A good file spends about its
// length, and light damage little more: a resync checksums only the frames
// it may land on.
class LoadBudget {
 public:
  static constexpr size_t kBytesPerFileByte = 16;
  static constexpr size_t kAllowance = size_t{1} << 20;

  explicit LoadBudget(size_t fileLength)
      : limit_(fileLength > (SIZE_MAX - kAllowance) / kBytesPerFileByte
                   ? SIZE_MAX
                   : fileLength * kBytesPerFileByte + kAllowance) {}

  // PelmError kLoadTooCostly once the bytes spent pass the limit.
  void spend(size_t bytes);
  size_t spent() const { return spent_; }
  size_t limit() const { return limit_; }
  bool exhausted() const { return spent_ > limit_; }

 private:
  size_t limit_;
  size_t spent_ = 0;
};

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

  // True when a frame that passes its check starts at offset. Looks at the
  // frame's layout before its checksum, so most offsets cost a few reads;
  // each checksum is spent from the budget.
  static bool frameChecksAt(FileWindow& window, size_t offset, uint32_t keyCrc, LoadBudget& budget);
  // Where loading goes on after the frame at `damaged` failed its check (or,
  // with damagedMayPass, before it was checked: nothing like a frame follows
  // it, so its length may be damaged): the frame that passes its check and
  // holds no other that does, trying first where the damaged frame's length
  // points; the damaged frame itself when it is that frame; the file's size
  // when there is none.
  static size_t findNextGoodFrame(FileWindow& window, size_t damaged,
                                  std::optional<size_t> damagedLength, uint32_t keyCrc,
                                  LoadBudget& budget, bool damagedMayPass);

  // Tests make the chunks tiny, so that frames span them; 0 restores the
  // default. Applies to the loads that start afterwards.
  static void setReadChunkSize(size_t bytes);

 private:
  // The frame's checksum, spent from the budget.
  static bool checksumMatches(FileWindow& window, size_t offset, size_t length, uint32_t keyCrc,
                              LoadBudget& budget);
  // Whether the frame at offset is checked before the frames inside it: it is
  // short, or the file's end or a frame whose layout fits follows it. A long
  // frame followed by nothing like a frame may owe its length to damage.
  static bool checkedAsItStands(FileWindow& window, size_t offset, size_t length);
  // The lengths lead from the first frame, of `firstLength` bytes, from frame to
  // frame to the file's end (or into a torn last frame), and none of those
  // frames passes its check.
  static bool lengthsChainToTheEnd(FileWindow& window, size_t firstLength, uint32_t keyCrc,
                                   LoadBudget& budget);
};

}  // namespace pelm
