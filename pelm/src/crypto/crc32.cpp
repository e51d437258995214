#include "pelm/crc32.h"

#include <array>

namespace pelm {
namespace {

constexpr uint32_t kReflectedPolynomial = 0xEDB88320u;

constexpr std::array<uint32_t, 256> makeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i;
    for (int bit = 0; bit < 8; ++bit)
      r = (r & 1u) ? (r >> 1) ^ kReflectedPolynomial : r >> 1;
    table[i] = r;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();

}  // namespace

uint32_t Crc32::compute(const uint8_t* data, size_t length, uint32_t crc) {
  uint32_t r = crc ^ 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i)
    r = kTable[(r ^ data[i]) & 0xFFu] ^ (r >> 8);
  return r ^ 0xFFFFFFFFu;
}

}  // namespace pelm
