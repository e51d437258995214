#include "crypto/aes_cbc_pkcs7.h"

#include <openssl/crypto.h>

#include <cstring>
#include <stdexcept>

namespace pelm {
namespace {

void xorBlock(uint8_t* target, const uint8_t* source) {
  for (size_t i = 0; i < AesCbcPkcs7::kBlockSize; ++i)
    target[i] ^= source[i];
}

}  // namespace

AesCbcPkcs7::AesCbcPkcs7(const Key& key) : key_(key) {}

AesCbcPkcs7::~AesCbcPkcs7() {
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
  // Each ciphertext block is the next chaining block, so it is built in place.
  Iv chain = iv;
  const size_t wholeBlocks = length / kBlockSize;
  for (size_t b = 0; b < wholeBlocks; ++b) {
    xorBlock(chain.data(), plaintext + b * kBlockSize);
    AesEngine::encryptBlock(keys, chain.data(), 0, target, b * kBlockSize);
    std::memcpy(chain.data(), target + b * kBlockSize, kBlockSize);
  }

  // The padded last block is a local block, not shared state between calls.
  const size_t remaining = length % kBlockSize;
  std::array<uint8_t, kBlockSize> lastInputBlock;
  if (remaining != 0)
    std::memcpy(lastInputBlock.data(), plaintext + wholeBlocks * kBlockSize, remaining);
  std::memset(lastInputBlock.data() + remaining, static_cast<int>(kBlockSize - remaining),
              kBlockSize - remaining);
  xorBlock(chain.data(), lastInputBlock.data());
  AesEngine::encryptBlock(keys, chain.data(), 0, target, wholeBlocks * kBlockSize);
  OPENSSL_cleanse(lastInputBlock.data(), lastInputBlock.size());
  return encryptedLength(length);
}

size_t AesCbcPkcs7::decrypt(const Iv& iv, const uint8_t* in, size_t inOffset, size_t inLength,
                            uint8_t* out) {
  if (inLength == 0 || inLength % kBlockSize != 0)
    throw std::invalid_argument(kNotWholeBlocks);
  const AesEngine::RoundKeys& keys = decryptionKey();
  const uint8_t* source = in + inOffset;
  Iv chain = iv;
  Iv cipherBlock;
  for (size_t position = 0; position < inLength; position += kBlockSize) {
    // Keep the ciphertext block before writing: out may overlap the input.
    std::memcpy(cipherBlock.data(), source + position, kBlockSize);
    AesEngine::decryptBlock(keys, cipherBlock.data(), 0, out, position);
    xorBlock(out + position, chain.data());
    chain = cipherBlock;
  }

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
