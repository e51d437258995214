#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pelm {

// AES-256 block cipher (FIPS-197). Stateless: the round keys are the caller's.
// Words hold four bytes with the first in the low 8 bits. Runs on the CPU's AES
// instructions where it has them, else from lookup tables; both give the same
// round keys and blocks.
class AesEngine {
 public:
  static constexpr size_t kBlockSize = 16;
  static constexpr size_t kKeySize = 32;
  static constexpr int kRounds = 14;

  // kRounds + 1 round keys of four words each.
  using RoundKeys = std::array<std::array<uint32_t, 4>, kRounds + 1>;

  // The AES-256 key schedule. For decryption, round keys 1 to 13 go through
  // InvMixColumns so that decryptBlock can run the equivalent inverse cipher.
  static RoundKeys generateWorkingKey(const std::array<uint8_t, kKeySize>& key, bool forEncryption);

  // One 16-byte block from in + inOffset to out + outOffset. The two blocks
  // may be the same memory.
  static void encryptBlock(const RoundKeys& keys, const uint8_t* in, size_t inOffset, uint8_t* out,
                           size_t outOffset);
  static void decryptBlock(const RoundKeys& keys, const uint8_t* in, size_t inOffset, uint8_t* out,
                           size_t outOffset);

  // The table code alone, whatever the CPU offers.
  static RoundKeys generateWorkingKeyFromTables(const std::array<uint8_t, kKeySize>& key,
                                                bool forEncryption);
  static void encryptBlockFromTables(const RoundKeys& keys, const uint8_t* in, uint8_t* out);
  static void decryptBlockFromTables(const RoundKeys& keys, const uint8_t* in, uint8_t* out);
  // Two consecutive blocks at once; in and out are 32 bytes, the same memory or apart.
  static void decryptTwoBlocksFromTables(const RoundKeys& keys, const uint8_t* in, uint8_t* out);
};

}  // namespace pelm
