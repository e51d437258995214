/*
 * Replays a box file image into a key index, frame by frame, without change notifications.
 */
#include "box/frame_helper.h"

#include "binary/binary_reader_impl.h"

namespace pelm {

int64_t FrameHelper::framesFromBytes(std::span<const uint8_t> image, Keystore& keystore,
                                     const TypeRegistry& registry, PelmCipher& cipher) {
  BinaryReaderImpl reader(image, registry);
  while (reader.availableBytes() > 0) {
    // Taken before reading, so a rejected frame is reported by its start offset.
    const auto frameOffset = static_cast<int64_t>(reader.offset());
    FramePtr frame = reader.readFrame(cipher, frameOffset);
    if (!frame)
      return frameOffset;
    keystore.insert(std::move(frame), false);
  }
  return -1;
}

}  // namespace pelm
