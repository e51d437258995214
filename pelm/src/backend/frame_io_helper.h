#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "pelm/cipher.h"
#include "pelm/file_system.h"
#include "pelm/type_adapter.h"

namespace pelm {

class Keystore;

// What loading a box file found besides its good frames.
struct LoadResult {
  // Where a damaged tail starts (everything from there on fails its check),
  // or -1 when the file ends with a good frame.
  int64_t tailOffset = -1;
  // Damaged frames were stepped over because good frames follow them.
  bool skippedDamage = false;
  // No frame passes its check and the first runs past the end of the file:
  // a torn first write, or a damaged length in front of records that another
  // key may still read. The file must be kept whole.
  bool nothingReadable = false;
};

// Loads a box file into a key index. A damaged frame followed by good ones is
// stepped over; only a damage that nothing good follows is a torn tail.
class FrameIoHelper {
 public:
  // PelmError when the file holds bytes of which no frame passes its check
  // although its first frame is complete: a wrong key, or not a box file.
  // When the first frame is incomplete instead, nothingReadable is set.
  static LoadResult framesFromFile(FileSystem& fileSystem, const std::string& path,
                                   Keystore& keystore, const TypeRegistry& registry,
                                   PelmCipher& cipher);
  static LoadResult framesFromBytes(std::span<const uint8_t> bytes, Keystore& keystore,
                                    const TypeRegistry& registry, PelmCipher& cipher);

  // True when a frame that passes its check starts at offset. Looks at the
  // frame's layout before its checksum, so most offsets cost a few reads.
  static bool frameChecksAt(std::span<const uint8_t> bytes, size_t offset, uint32_t keyCrc);
  // The first offset after a damaged frame at which a good frame starts, or
  // bytes.size() when there is none.
  static size_t findNextGoodFrame(std::span<const uint8_t> bytes, size_t damaged, uint32_t keyCrc);
};

inline constexpr const char* kNoFramePassesItsCheck =
    "Cannot open box: no frame passes its check. Wrong key?";

}  // namespace pelm
