#pragma once

#include <cstdint>
#include <span>

#include "box/keystore.h"
#include "pelm/cipher.h"
#include "pelm/type_adapter.h"

namespace pelm {

class FrameHelper {
 public:
  // Applies every frame of a box file image to the index, in file order and
  // without announcing changes. Gives the offset of the first frame that
  // does not pass its check (the frames before it are applied), or -1 when
  // the whole image was read. Errors in a frame that passed its check leave
  // as they are.
  static int64_t framesFromBytes(std::span<const uint8_t> image, Keystore& keystore,
                                 const TypeRegistry& registry, PelmCipher& cipher);
};

}  // namespace pelm
