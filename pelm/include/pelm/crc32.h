#pragma once

#include <cstddef>
#include <cstdint>

namespace pelm {

// CRC-32 of ISO-HDLC (reflected polynomial 0xEDB88320), continuable: the CRC
// of A continued over B (crc = compute(A)) equals the CRC of A followed by B.
class Crc32 {
 public:
  static uint32_t compute(const uint8_t* data, size_t length, uint32_t crc = 0);
};

}  // namespace pelm
