#pragma once

#include <cstdint>
#include <span>

#include "pelm/cipher.h"
#include "pelm/keystore.h"
#include "pelm/type_adapter.h"

namespace pelm {

class FrameHelper {
 public:
  // Applies every frame of a box file image to the keystore, in file order
  // and without notifying listeners. Returns the offset of the first frame
  // that does not pass its check (torn, truncated, damaged or under another
  // key), or -1 when the whole image was read; the frames before it stay
  // applied.
  static int64_t framesFromBytes(std::span<const uint8_t> bytes, Keystore& keystore,
                                 const TypeRegistry& registry, PelmCipher& cipher);
};

}  // namespace pelm
