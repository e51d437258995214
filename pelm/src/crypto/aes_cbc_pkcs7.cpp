/*
 * Encrypts and decrypts with AES in CBC mode and PKCS#7 padding, using AES-NI code when the build
 * includes it and the CPU reports it, and table-based code otherwise. The round keys for each
 * direction are expanded on first use and cached; the raw key and both schedules are wiped on
 * destruction. Encryption always writes one padded block after the whole blocks, and decryption
 * checks that padding and returns the unpadded length.
 */
#include "crypto/aes_cbc_pkcs7.h"

#include <openssl/crypto.h>

#include <cstring>
#include <stdexcept>

#include "crypto/aes_ni.h"
#include "crypto/cpu_features.h"

namespace pelm {
namespace {

constexpr size_t kBlockSize = AesCbcPkcs7::kBlockSize;

// target ^= source, a word at a time; either may be unaligned.
void xorBlock(uint8_t* target, const uint8_t* source) {
  // Copying through locals avoids unaligned pointer casts on either buffer.
  uint64_t t[2];
  uint64_t s[2];
  std::memcpy(t, target, kBlockSize);
  std::memcpy(s, source, kBlockSize);
  t[0] ^= s[0];
  t[1] ^= s[1];
  std::memcpy(target, t, kBlockSize);
}

// The table code's CBC over whole blocks; chain as in aes_ni::cbcEncrypt.
void cbcEncryptFromTables(const AesEngine::RoundKeys& keys, uint8_t* chain, const uint8_t* in,
                          size_t blocks, uint8_t* out) {
  // Each plaintext block is xored into the chain and encrypted in place; the result is written out
  // and stays as the chain for the next block.
  for (size_t b = 0; b < blocks; ++b) {
    xorBlock(chain, in + b * kBlockSize);
    AesEngine::encryptBlockFromTables(keys, chain, chain);
    std::memcpy(out + b * kBlockSize, chain, kBlockSize);
  }
}

void cbcDecryptFromTables(const AesEngine::RoundKeys& keys, uint8_t* chain, const uint8_t* in,
                          size_t blocks, uint8_t* out) {
  uint8_t cipherBlocks[2 * kBlockSize];
  size_t b = 0;
  // Pairs of blocks go through the two-block decryptor; the first is xored with the chain, the
  // second with the first ciphertext block kept in the local copy.
  for (; b + 2 <= blocks; b += 2) {
    std::memcpy(cipherBlocks, in + b * kBlockSize, 2 * kBlockSize);
    AesEngine::decryptTwoBlocksFromTables(keys, cipherBlocks, out + b * kBlockSize);
    xorBlock(out + b * kBlockSize, chain);
    xorBlock(out + (b + 1) * kBlockSize, cipherBlocks);
    // The pair's second ciphertext block chains into the next pair or single block.
    std::memcpy(chain, cipherBlocks + kBlockSize, kBlockSize);
  }
  uint8_t cipherBlock[kBlockSize];
  for (; b < blocks; ++b) {
    // Keep the ciphertext block before writing: out may be the input.
    std::memcpy(cipherBlock, in + b * kBlockSize, kBlockSize);
    AesEngine::decryptBlockFromTables(keys, cipherBlock, out + b * kBlockSize);
    xorBlock(out + b * kBlockSize, chain);
    std::memcpy(chain, cipherBlock, kBlockSize);
  }
}

void cbcEncrypt(const AesEngine::RoundKeys& keys, uint8_t* chain, const uint8_t* in, size_t blocks,
                uint8_t* out) {
#if PELM_HAS_AES_NI_CODE
  // Checked at run time, so one build serves CPUs with and without AES instructions.
  if (cpu::available().aes)
    return aes_ni::cbcEncrypt(keys, chain, in, blocks, out);
#endif
  cbcEncryptFromTables(keys, chain, in, blocks, out);
}

void cbcDecrypt(const AesEngine::RoundKeys& keys, uint8_t* chain, const uint8_t* in, size_t blocks,
                uint8_t* out) {
#if PELM_HAS_AES_NI_CODE
  if (cpu::available().aes)
    return aes_ni::cbcDecrypt(keys, chain, in, blocks, out);
#endif
  cbcDecryptFromTables(keys, chain, in, blocks, out);
}

}  // namespace

AesCbcPkcs7::AesCbcPkcs7(const Key& key) : key_(key) {}

AesCbcPkcs7::~AesCbcPkcs7() {
  // Wipes the raw key and any expanded schedule before their memory is released.
  OPENSSL_cleanse(key_.data(), key_.size());
  if (encryptionKey_)
    OPENSSL_cleanse(encryptionKey_->data(), sizeof(AesEngine::RoundKeys));
  if (decryptionKey_)
    OPENSSL_cleanse(decryptionKey_->data(), sizeof(AesEngine::RoundKeys));
}

const AesEngine::RoundKeys& AesCbcPkcs7::encryptionKey() {
  if (!encryptionKey_)
    encryptionKey_ = AesEngine::generateWorkingKey(key_, true);
  return *encryptionKey_;
}

const AesEngine::RoundKeys& AesCbcPkcs7::decryptionKey() {
  if (!decryptionKey_)
    decryptionKey_ = AesEngine::generateWorkingKey(key_, false);
  return *decryptionKey_;
}

size_t AesCbcPkcs7::encrypt(const Iv& iv, const uint8_t* plaintext, size_t length, uint8_t* out,
                            size_t outOffset) {
  const AesEngine::RoundKeys& keys = encryptionKey();
  uint8_t* target = out + outOffset;
  Iv chain = iv;
  // Example: length 20 gives one whole block and 4 leftover bytes.
  const size_t wholeBlocks = length / kBlockSize;
  cbcEncrypt(keys, chain.data(), plaintext, wholeBlocks, target);

  // The padded last block is a local block, not shared state between calls.
  const size_t remaining = length % kBlockSize;
  std::array<uint8_t, kBlockSize> lastInputBlock;
  if (remaining != 0)
    std::memcpy(lastInputBlock.data(), plaintext + wholeBlocks * kBlockSize, remaining);
  // Each pad byte holds the pad length, 12 in the example; when length is a multiple of 16, the
  // last block is sixteen bytes of 16.
  std::memset(lastInputBlock.data() + remaining, static_cast<int>(kBlockSize - remaining),
              kBlockSize - remaining);
  // The padded block continues the same chain and lands right after the whole blocks.
  cbcEncrypt(keys, chain.data(), lastInputBlock.data(), 1, target + wholeBlocks * kBlockSize);
  OPENSSL_cleanse(lastInputBlock.data(), lastInputBlock.size());
  return encryptedLength(length);
}

size_t AesCbcPkcs7::decrypt(const Iv& iv, const uint8_t* in, size_t inOffset, size_t inLength,
                            uint8_t* out) {
  // Encryption always emits at least one padded block, so anything empty or not a whole number of
  // blocks cannot be valid ciphertext.
  if (inLength == 0 || inLength % kBlockSize != 0)
    throw std::invalid_argument(kNotWholeBlocks);
  Iv chain = iv;
  // The whole input is decrypted into out before the padding is known, so out must hold inLength
  // bytes.
  cbcDecrypt(decryptionKey(), chain.data(), in + inOffset, inLength / kBlockSize, out);

  // The last byte gives the pad length, which must be 1 to 16, and every pad byte before it must
  // match; 32 bytes ending in twelve 12s return 20.
  const uint8_t pad = out[inLength - 1];
  if (pad < 1 || pad > kBlockSize)
    throw std::invalid_argument(kInvalidPadBlock);
  for (size_t i = inLength - pad; i < inLength - 1; ++i) {
    if (out[i] != pad)
      throw std::invalid_argument(kInvalidPadBlock);
  }
  return inLength - pad;
}

}  // namespace pelm
