/*
 * Builds the AES S-box, its inverse and four lookup tables per direction at compile time from
 * GF(2^8) arithmetic, then uses them for the AES-256 key schedule and for encrypting and
 * decrypting single blocks. The public entry points take the AES-NI code when it is compiled in
 * and cpu::available() reports AES, and the table code otherwise. Decryption round keys have
 * InvMixColumns applied to rounds 1 to 13, so table decryption can run the same round shape as
 * encryption, only with the inverse tables, the inverse row shift and the keys in reverse order.
 */
#include "crypto/aes_engine.h"

#include "crypto/aes_ni.h"
#include "crypto/cpu_features.h"

namespace pelm {
namespace {

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t gfMultiply(uint8_t a, uint8_t b) {
  // Shift-and-add: each set bit of b adds the current a, and a is doubled each step, folding 0x1B
  // back in when its top bit falls off. Example: 0x80 times 2 shifts to 0x100, which XOR 0x1B and
  // truncation turn into 0x1B.
  uint8_t product = 0;
  while (b != 0) {
    if (b & 1)
      product ^= a;
    a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
    b >>= 1;
  }
  return product;
}

// a^254, which is a^-1 for every a but 0 (whose "inverse" is 0, as AES wants).
constexpr uint8_t gfInverse(uint8_t a) {
  // Square-and-multiply over the bits of 254, lowest first; its lowest bit is 0, so the first pass
  // only squares. For a = 0, power stays 0 and so does the result.
  uint8_t result = 1;
  uint8_t power = a;
  for (int exponent = 254; exponent != 0; exponent >>= 1) {
    if (exponent & 1)
      result = gfMultiply(result, power);
    power = gfMultiply(power, power);
  }
  return result;
}

constexpr uint8_t rotateByteLeft(uint8_t value, int bits) {
  return static_cast<uint8_t>((value << bits) | (value >> (8 - bits)));
}

// The zero case is split off because shifting a 32-bit value by 32 is undefined.
constexpr uint32_t rotateWordLeft(uint32_t value, int bits) {
  return bits == 0 ? value : (value << bits) | (value >> (32 - bits));
}

// Little-endian packing: b0 lands in the low byte, matching the word layout that loadWord and the
// round keys use.
constexpr uint32_t packWord(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
  return uint32_t{b0} | (uint32_t{b1} << 8) | (uint32_t{b2} << 16) | (uint32_t{b3} << 24);
}

constexpr uint8_t byteOf(uint32_t word, int index) {
  return static_cast<uint8_t>(word >> (8 * index));
}

struct Tables {
  std::array<uint8_t, 256> sbox{};
  std::array<uint8_t, 256> inverseSbox{};
  // SubBytes with MixColumns for a byte in row 0, then rotated for rows 1 to 3.
  std::array<std::array<uint32_t, 256>, 4> encrypt{};
  // InvSubBytes with InvMixColumns, likewise.
  std::array<std::array<uint32_t, 256>, 4> decrypt{};
};

constexpr Tables makeTables() {
  Tables t;
  for (int i = 0; i < 256; ++i) {
    const uint8_t inverse = gfInverse(static_cast<uint8_t>(i));
    // The AES affine map on the inverse. Example: i = 0 gives inverse 0 and s = 0x63, which the
    // static_assert below checks.
    const uint8_t s = inverse ^ rotateByteLeft(inverse, 1) ^ rotateByteLeft(inverse, 2) ^
                      rotateByteLeft(inverse, 3) ^ rotateByteLeft(inverse, 4) ^ 0x63;
    t.sbox[i] = s;
    // Because the S-box is a permutation, filling the inverse entry by entry here covers all 256
    // slots.
    t.inverseSbox[s] = static_cast<uint8_t>(i);
  }
  for (int i = 0; i < 256; ++i) {
    const uint8_t s = t.sbox[i];
    // The MixColumns column for a byte entering row 0, bytes {2s, s, s, 3s}; rotating by 8 * row
    // gives the word for the other rows.
    const uint32_t forward = packWord(gfMultiply(s, 2), s, s, gfMultiply(s, 3));
    const uint8_t v = t.inverseSbox[i];
    // The InvMixColumns column {14v, 9v, 13v, 11v} applied to the inverse S-box value.
    const uint32_t backward =
        packWord(gfMultiply(v, 14), gfMultiply(v, 9), gfMultiply(v, 13), gfMultiply(v, 11));
    for (int row = 0; row < 4; ++row) {
      t.encrypt[row][i] = rotateWordLeft(forward, 8 * row);
      t.decrypt[row][i] = rotateWordLeft(backward, 8 * row);
    }
  }
  return t;
}

constexpr Tables kTables = makeTables();
constexpr auto& kSbox = kTables.sbox;
constexpr auto& kInverseSbox = kTables.inverseSbox;
constexpr auto& kTe = kTables.encrypt;
constexpr auto& kTd = kTables.decrypt;

// Compilation fails if a change to the field arithmetic alters these known S-box entries.
static_assert(kSbox[0x00] == 0x63 && kSbox[0x53] == 0xED && kSbox[0xFF] == 0x16);
static_assert(kInverseSbox[0x63] == 0x00);

constexpr uint32_t subWord(uint32_t word) {
  return packWord(kSbox[byteOf(word, 0)], kSbox[byteOf(word, 1)], kSbox[byteOf(word, 2)],
                  kSbox[byteOf(word, 3)]);
}

// InvMixColumns alone: the decryption tables undo the S-box, so feed them S(b).
constexpr uint32_t invMixColumn(uint32_t word) {
  return kTd[0][kSbox[byteOf(word, 0)]] ^ kTd[1][kSbox[byteOf(word, 1)]] ^
         kTd[2][kSbox[byteOf(word, 2)]] ^ kTd[3][kSbox[byteOf(word, 3)]];
}

uint32_t loadWord(const uint8_t* bytes) {
  return packWord(bytes[0], bytes[1], bytes[2], bytes[3]);
}

void storeWord(uint32_t word, uint8_t* bytes) {
  for (int i = 0; i < 4; ++i)
    bytes[i] = byteOf(word, i);
}

using State = std::array<uint32_t, 4>;

// One middle round: column c takes row r from column c + shift * r (shift is
// +1 for ShiftRows, -1 for InvShiftRows), through the four tables.
inline State tableRound(const std::array<std::array<uint32_t, 256>, 4>& tables, const State& s,
                        int shift, const std::array<uint32_t, 4>& roundKey) {
  State t;
  for (int c = 0; c < 4; ++c) {
    // Adding 4 keeps the index non-negative when shift is -1. Example: c = 0, shift -1, row 3
    // reads column (0 + 4 - 3) % 4 = 1; with shift +1, row 1 of column 0 comes from column 1.
    t[c] = tables[0][byteOf(s[c], 0)] ^ tables[1][byteOf(s[(c + 4 + shift) % 4], 1)] ^
           tables[2][byteOf(s[(c + 4 + 2 * shift) % 4], 2)] ^
           tables[3][byteOf(s[(c + 4 + 3 * shift) % 4], 3)] ^ roundKey[c];
  }
  return t;
}

// The last round: S-box and row shift only, no column mixing.
inline State finalRound(const std::array<uint8_t, 256>& box, const State& s, int shift,
                        const std::array<uint32_t, 4>& roundKey) {
  State t;
  for (int c = 0; c < 4; ++c) {
    // Same column selection as tableRound, but with bare S-box bytes, because the last round has
    // no MixColumns.
    t[c] = packWord(box[byteOf(s[c], 0)], box[byteOf(s[(c + 4 + shift) % 4], 1)],
                    box[byteOf(s[(c + 4 + 2 * shift) % 4], 2)],
                    box[byteOf(s[(c + 4 + 3 * shift) % 4], 3)]) ^
           roundKey[c];
  }
  return t;
}

State loadState(const uint8_t* in, const std::array<uint32_t, 4>& roundKey) {
  State s;
  for (int c = 0; c < 4; ++c)
    s[c] = loadWord(in + 4 * c) ^ roundKey[c];
  return s;
}

void storeState(const State& s, uint8_t* out) {
  for (int c = 0; c < 4; ++c)
    storeWord(s[c], out + 4 * c);
}

}  // namespace

AesEngine::RoundKeys AesEngine::generateWorkingKey(const std::array<uint8_t, kKeySize>& key,
                                                   bool forEncryption) {
#if PELM_HAS_AES_NI_CODE
  // Checked on each call, so turning the hardware paths off routes later calls to the tables.
  if (cpu::available().aes) {
    RoundKeys keys = aes_ni::expandKey(key.data());
    return forEncryption ? keys : aes_ni::decryptionKeys(keys);
  }
#endif
  return generateWorkingKeyFromTables(key, forEncryption);
}

AesEngine::RoundKeys AesEngine::generateWorkingKeyFromTables(
    const std::array<uint8_t, kKeySize>& key, bool forEncryption) {
  // 8 key words and 60 schedule words, enough for 15 round keys of four words.
  constexpr int kKeyWords = static_cast<int>(kKeySize / 4);
  constexpr int kTotalWords = 4 * (kRounds + 1);
  std::array<uint32_t, kTotalWords> w{};
  for (int i = 0; i < kKeyWords; ++i)
    w[i] = loadWord(key.data() + 4 * i);
  // Doubles in GF(2^8) at each multiple of 8, so i = 8, 16, ... 56 use 1, 2, 4 ... 0x40.
  uint8_t roundConstant = 1;
  for (int i = kKeyWords; i < kTotalWords; ++i) {
    uint32_t temp = w[i - 1];
    // AES-256 runs RotWord, SubWord and the round constant every 8 words, and SubWord alone
    // halfway between them; the XOR with the constant hits the low byte, which is the word's first
    // byte.
    if (i % kKeyWords == 0) {
      // RotWord moves the first byte last: with the first byte low, a right rotation.
      temp = subWord(rotateWordLeft(temp, 24)) ^ roundConstant;
      roundConstant = gfMultiply(roundConstant, 2);
    } else if (i % kKeyWords == 4) {
      temp = subWord(temp);
    }
    w[i] = w[i - kKeyWords] ^ temp;
  }

  RoundKeys keys;
  for (int round = 0; round <= kRounds; ++round) {
    for (int c = 0; c < 4; ++c) {
      const uint32_t word = w[4 * round + c];
      // The first and last round keys meet no MixColumns step, so only the inner ones are
      // transformed for decryption.
      const bool inner = round != 0 && round != kRounds;
      keys[round][c] = (!forEncryption && inner) ? invMixColumn(word) : word;
    }
  }
  return keys;
}

void AesEngine::encryptBlock(const RoundKeys& keys, const uint8_t* in, size_t inOffset,
                             uint8_t* out, size_t outOffset) {
#if PELM_HAS_AES_NI_CODE
  if (cpu::available().aes)
    return aes_ni::encryptBlock(keys, in + inOffset, out + outOffset);
#endif
  encryptBlockFromTables(keys, in + inOffset, out + outOffset);
}

void AesEngine::decryptBlock(const RoundKeys& keys, const uint8_t* in, size_t inOffset,
                             uint8_t* out, size_t outOffset) {
#if PELM_HAS_AES_NI_CODE
  if (cpu::available().aes)
    return aes_ni::decryptBlock(keys, in + inOffset, out + outOffset);
#endif
  decryptBlockFromTables(keys, in + inOffset, out + outOffset);
}

void AesEngine::encryptBlockFromTables(const RoundKeys& keys, const uint8_t* in, uint8_t* out) {
  State s = loadState(in, keys[0]);
  // Rounds 1 to 13 through the tables, then round 14 without column mixing.
  for (int round = 1; round < kRounds; ++round)
    s = tableRound(kTe, s, +1, keys[round]);
  storeState(finalRound(kSbox, s, +1, keys[kRounds]), out);
}

void AesEngine::decryptTwoBlocksFromTables(const RoundKeys& keys, const uint8_t* in, uint8_t* out) {
  // Two independent blocks side by side, so that their lookups overlap.
  State a = loadState(in, keys[kRounds]);
  // Both blocks are read before either is stored, which is what allows in and out to be the same
  // memory.
  State b = loadState(in + kBlockSize, keys[kRounds]);
  for (int round = kRounds - 1; round > 0; --round) {
    a = tableRound(kTd, a, -1, keys[round]);
    b = tableRound(kTd, b, -1, keys[round]);
  }
  storeState(finalRound(kInverseSbox, a, -1, keys[0]), out);
  storeState(finalRound(kInverseSbox, b, -1, keys[0]), out + kBlockSize);
}

void AesEngine::decryptBlockFromTables(const RoundKeys& keys, const uint8_t* in, uint8_t* out) {
  // Starts from keys[14] and walks down to keys[0], so it needs the keys from generateWorkingKey
  // with forEncryption false.
  State s = loadState(in, keys[kRounds]);
  for (int round = kRounds - 1; round > 0; --round)
    s = tableRound(kTd, s, -1, keys[round]);
  storeState(finalRound(kInverseSbox, s, -1, keys[0]), out);
}

}  // namespace pelm
