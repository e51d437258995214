#pragma once

#include <cstddef>

// The byte layout of one frame of a box file, every number little-endian:
//
//   u32 frame length | key kind | key | value (IV + cipher blocks) | u32 CRC
//
// The frame length counts the whole frame, itself and the CRC included. The
// key is kind 0 and a u32, or kind 1, a length byte and one byte per
// character. A deletion frame has no value bytes. The CRC covers every byte
// before it, continued from the cipher's key CRC.
namespace pelm::frame_format {

inline constexpr size_t kLengthFieldSize = 4;
inline constexpr size_t kCrcSize = 4;
inline constexpr size_t kKeyKindSize = 1;
inline constexpr size_t kIntKeySize = 4;
inline constexpr size_t kIvSize = 16;
inline constexpr size_t kBlockSize = 16;
// The IV and at most one block of padding beyond the plaintext.
inline constexpr size_t kCipherOverhead = kIvSize + kBlockSize;

// A length field below this cannot even cover itself and the CRC: reading
// such a frame raises.
inline constexpr size_t kMinReadableFrameLength = kLengthFieldSize + kCrcSize;
// The smallest frame the writer makes: a deletion frame of the empty text
// key (kind, length byte 0). No good frame starts closer to the end.
inline constexpr size_t kSmallestFrameLength = kLengthFieldSize + kKeyKindSize + 1 + kCrcSize;

// The value bytes of a frame are none (a deletion frame), or an IV followed
// by one or more whole cipher blocks.
constexpr bool isValueLength(size_t length) {
  return length == 0 || (length >= kIvSize + kBlockSize && (length - kIvSize) % kBlockSize == 0);
}

}  // namespace pelm::frame_format
