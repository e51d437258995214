#include "pelm/crc32.h"

#include <array>
#include <bit>
#include <cstring>

#include "crypto/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#define PELM_HAS_CLMUL_CODE 1
#include <immintrin.h>
#else
#define PELM_HAS_CLMUL_CODE 0
#endif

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

// slices[0] is the byte table; slices[k][i] is the CRC state of byte i
// followed by k zero bytes, so eight bytes are folded in with eight lookups
// that do not wait on each other.
constexpr std::array<std::array<uint32_t, 256>, 8> makeSlices() {
  std::array<std::array<uint32_t, 256>, 8> slices{};
  slices[0] = makeTable();
  for (int k = 1; k < 8; ++k) {
    for (int i = 0; i < 256; ++i) {
      const uint32_t previous = slices[k - 1][i];
      slices[k][i] = slices[0][previous & 0xFFu] ^ (previous >> 8);
    }
  }
  return slices;
}

constexpr auto kSlices = makeSlices();
constexpr auto& kTable = kSlices[0];

// The state r before the final inversion, one byte at a time.
uint32_t updateBytewise(uint32_t r, const uint8_t* data, size_t length) {
  for (size_t i = 0; i < length; ++i)
    r = kTable[(r ^ data[i]) & 0xFFu] ^ (r >> 8);
  return r;
}

uint32_t updateSliced(uint32_t r, const uint8_t* data, size_t length) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; length >= 8; data += 8, length -= 8) {
      uint32_t low;
      uint32_t high;
      std::memcpy(&low, data, 4);
      std::memcpy(&high, data + 4, 4);
      low ^= r;
      r = kSlices[7][low & 0xFFu] ^ kSlices[6][(low >> 8) & 0xFFu] ^
          kSlices[5][(low >> 16) & 0xFFu] ^ kSlices[4][low >> 24] ^ kSlices[3][high & 0xFFu] ^
          kSlices[2][(high >> 8) & 0xFFu] ^ kSlices[1][(high >> 16) & 0xFFu] ^
          kSlices[0][high >> 24];
    }
  }
  return updateBytewise(r, data, length);
}

#if PELM_HAS_CLMUL_CODE

// Carry-less folding. A 16-byte block loaded little-endian holds the
// message's bits highest power first: bit k stands for x^(127 - k). Moving
// a block D bits further along the message multiplies it by x^D, and that
// product may be replaced by anything equal to it modulo the polynomial, so
// blocks fold into later ones until one block is left, whose CRC the table
// then finishes. A 64 x 64 product of such reflected halves comes out one
// power short, hence the constants x^(D + 63) and x^(D - 1) below.
constexpr uint64_t kNormalPolynomial = 0x104C11DB7ull;

// x^n modulo the polynomial, highest power in bit 31.
constexpr uint32_t powerOfX(int n) {
  uint64_t r = 1;
  for (int i = 0; i < n; ++i) {
    r <<= 1;
    if (r & (1ull << 32))
      r ^= kNormalPolynomial;
  }
  return static_cast<uint32_t>(r);
}

// A remainder of degree below 32 placed as a reflected 64-bit half: the
// coefficient of x^d in bit 63 - d.
constexpr uint64_t reflectedHalf(uint32_t remainder) {
  uint64_t half = 0;
  for (int d = 0; d < 32; ++d) {
    if (remainder & (1u << d))
      half |= 1ull << (63 - d);
  }
  return half;
}

struct FoldConstants {
  uint64_t low;   // for the half that comes first in the message
  uint64_t high;  // for the half that comes second
};

constexpr FoldConstants foldBy(int bits) {
  return {reflectedHalf(powerOfX(bits + 63)), reflectedHalf(powerOfX(bits - 1))};
}

constexpr FoldConstants kFold512 = foldBy(512);
constexpr FoldConstants kFold128 = foldBy(128);

#define PELM_CLMUL_TARGET __attribute__((target("pclmul,sse2")))

PELM_CLMUL_TARGET inline __m128i constants(const FoldConstants& k) {
  return _mm_set_epi64x(static_cast<long long>(k.high), static_cast<long long>(k.low));
}

PELM_CLMUL_TARGET inline __m128i load(const uint8_t* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// block moved along by the constants' distance, added to next.
PELM_CLMUL_TARGET inline __m128i fold(__m128i block, __m128i k, __m128i next) {
  const __m128i first = _mm_clmulepi64_si128(block, k, 0x00);
  const __m128i second = _mm_clmulepi64_si128(block, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(first, second), next);
}

constexpr size_t kClmulMinLength = 64;

// length >= kClmulMinLength.
PELM_CLMUL_TARGET uint32_t updateFolded(uint32_t r, const uint8_t* data, size_t length) {
  const __m128i by512 = constants(kFold512);
  const __m128i by128 = constants(kFold128);
  // The state so far enters as the message's first 32 bits.
  __m128i x0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(r)));
  __m128i x1 = load(data + 16);
  __m128i x2 = load(data + 32);
  __m128i x3 = load(data + 48);
  data += 64;
  length -= 64;
  for (; length >= 64; data += 64, length -= 64) {
    x0 = fold(x0, by512, load(data));
    x1 = fold(x1, by512, load(data + 16));
    x2 = fold(x2, by512, load(data + 32));
    x3 = fold(x3, by512, load(data + 48));
  }
  __m128i x = fold(fold(fold(x0, by128, x1), by128, x2), by128, x3);
  for (; length >= 16; data += 16, length -= 16)
    x = fold(x, by128, load(data));
  alignas(16) uint8_t last[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(last), x);
  return updateBytewise(updateSliced(0, last, sizeof last), data, length);
}

#endif

// Polynomials modulo the CRC's, held as the CRC holds its state: bit 31 is
// the coefficient of x^0, bit 0 that of x^31.
constexpr uint32_t multiplyModulo(uint32_t a, uint32_t b) {
  uint32_t product = 0;
  for (uint32_t bit = 1u << 31; bit != 0; bit >>= 1) {
    if (a & bit)
      product ^= b;
    b = (b & 1u) ? (b >> 1) ^ kReflectedPolynomial : b >> 1;  // b times x
  }
  return product;
}

// x^(2^k) for every k that the bits of a 64-bit byte count reach, each the
// square of the one before.
constexpr std::array<uint32_t, 64 + 3> makePowersOfX() {
  std::array<uint32_t, 64 + 3> powers{};
  powers[0] = 1u << 30;  // x
  for (size_t k = 1; k < powers.size(); ++k)
    powers[k] = multiplyModulo(powers[k - 1], powers[k - 1]);
  return powers;
}

constexpr auto kPowersOfX = makePowersOfX();

// x^(8 n): what n bytes more of message multiply the state by.
uint32_t xToTheBitsOf(uint64_t bytes) {
  uint32_t power = 1u << 31;  // x^0
  for (size_t k = 3; bytes != 0; bytes >>= 1, ++k) {
    if (bytes & 1u)
      power = multiplyModulo(power, kPowersOfX[k]);
  }
  return power;
}

}  // namespace

uint32_t Crc32::compute(const uint8_t* data, size_t length, uint32_t crc) {
#if PELM_HAS_CLMUL_CODE
  if (length >= kClmulMinLength && cpu::available().carrylessMultiply)
    return updateFolded(crc ^ 0xFFFFFFFFu, data, length) ^ 0xFFFFFFFFu;
#endif
  return updateSliced(crc ^ 0xFFFFFFFFu, data, length) ^ 0xFFFFFFFFu;
}

uint32_t Crc32::computeBytewise(const uint8_t* data, size_t length, uint32_t crc) {
  return updateBytewise(crc ^ 0xFFFFFFFFu, data, length) ^ 0xFFFFFFFFu;
}

// Continuing A's CRC over B is that CRC moved along by B's bits, plus B's
// own CRC: the inversions before and after cancel in the sum.
uint32_t Crc32::combine(uint32_t crcOfA, uint32_t crcOfB, uint64_t lengthOfB) {
  return multiplyModulo(xToTheBitsOf(lengthOfB), crcOfA) ^ crcOfB;
}

}  // namespace pelm
