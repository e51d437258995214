/*
 * Finds whether a frame's length field places the whole frame inside the file, and verifies a
 * frame's stored CRC against its bytes, spending their length from the load budget first.
 */
#include "backend/frame_layout.h"

#include "binary/little_endian.h"
#include "pelm/crc32.h"

namespace pelm::frame_layout {

using frame_format::kCrcSize;
using frame_format::kLengthFieldSize;

std::optional<size_t> completeFrameLength(FileWindow& window, size_t offset) {
  if (window.size() - offset < kLengthFieldSize)
    return std::nullopt;
  size_t length = little_endian::loadUint32(window.bytesAt(offset, kLengthFieldSize).data());
  if (length > window.size() - offset)
    return std::nullopt;
  return length;
}

bool checksumMatches(FileWindow& window, size_t offset, size_t length, uint32_t keyCrc,
                     LoadBudget& budget) {
  budget.spend(length);
  std::span<const uint8_t> frame = window.bytesAt(offset, length);
  // The frame ends in its CRC, which covers every byte before it, seeded with keyCrc.
  const uint32_t stored = little_endian::loadUint32(frame.data() + length - kCrcSize);
  return Crc32::compute(frame.data(), length - kCrcSize, keyCrc) == stored;
}

}  // namespace pelm::frame_layout
