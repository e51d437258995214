#pragma once

#include <cstddef>
#include <cstdint>

namespace pelm {

// CRC-32 of ISO-HDLC (reflected polynomial 0xEDB88320), continuable: the CRC
// of A continued over B (crc = compute(A)) equals the CRC of A followed by B.
class Crc32 {
 public:
  // Any bytes followed by their own CRC, little-endian, have this CRC, from
  // whatever value both were continued: a frame checks as a whole.
  static constexpr uint32_t kResidue = 0x2144DF1Cu;

  // Folds with carry-less multiplication where the CPU has it, else eight
  // table lookups per eight bytes.
  static uint32_t compute(const uint8_t* data, size_t length, uint32_t crc = 0);
  // The plain one-table loop, one byte at a time: the reference for compute.
  static uint32_t computeBytewise(const uint8_t* data, size_t length, uint32_t crc = 0);
  // The CRC of A followed by B, from the CRC of A, the CRC of B (from 0) and
  // B's length alone: a few dozen multiplications, whatever the length.
  static uint32_t combine(uint32_t crcOfA, uint32_t crcOfB, uint64_t lengthOfB);
};

}  // namespace pelm
