#pragma once

#include <cstddef>
#include <cstdint>

namespace pelm {

// CRC-32 of ISO-HDLC (reflected polynomial 0xEDB88320), continuable: the CRC
// of A continued over B (crc = compute(A)) equals the CRC of A followed by B.
class Crc32 {
 public:
  // Folds with carry-less multiplication where the CPU has it, else eight
  // table lookups per eight bytes.
  static uint32_t compute(const uint8_t* data, size_t length, uint32_t crc = 0);
  // The plain one-table loop, one byte at a time: the reference for compute.
  static uint32_t computeBytewise(const uint8_t* data, size_t length, uint32_t crc = 0);
};

}  // namespace pelm
