/*
 * Fixes the on-disk byte order to least significant byte first, whatever the host's order. Memory
 * is touched one byte at a time or through memcpy, so no alignment is needed.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Unaligned little-endian loads and stores on raw buffers. Callers check the
// bounds first.
namespace pelm::little_endian {

// Shifts take out each byte independently of host order. Example: 0x12345678 becomes 78 56 34 12.
inline void storeUint32(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
  out[2] = static_cast<uint8_t>(value >> 16);
  out[3] = static_cast<uint8_t>(value >> 24);
}

inline uint32_t loadUint32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
         static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

inline void storeDouble(uint8_t* out, double value) {
  // bit_cast reads the double's bits without aliasing issues. A little-endian host can copy them
  // directly; any other host writes them byte by byte.
  uint64_t bits = std::bit_cast<uint64_t>(value);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &bits, sizeof bits);
  } else {
    for (int i = 0; i < 8; ++i)
      out[i] = static_cast<uint8_t>(bits >> (8 * i));
  }
}

// The exact mirror of storeDouble.
inline double loadDouble(const uint8_t* in) {
  uint64_t bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, in, sizeof bits);
  } else {
    for (int i = 0; i < 8; ++i)
      bits |= static_cast<uint64_t>(in[i]) << (8 * i);
  }
  return std::bit_cast<double>(bits);
}

}  // namespace pelm::little_endian
