#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "crypto/aes_engine.h"

namespace pelm {

// AES-256 in CBC mode with PKCS#7 padding under one key. Round keys are
// expanded on first use, once per direction.
class AesCbcPkcs7 {
 public:
  static constexpr size_t kBlockSize = AesEngine::kBlockSize;
  using Key = std::array<uint8_t, AesEngine::kKeySize>;
  using Iv = std::array<uint8_t, kBlockSize>;

  explicit AesCbcPkcs7(const Key& key);
  ~AesCbcPkcs7();
  AesCbcPkcs7(const AesCbcPkcs7&) = delete;
  AesCbcPkcs7& operator=(const AesCbcPkcs7&) = delete;

  // The ciphertext length for a plaintext of `length` bytes: always at least
  // one byte of padding.
  static constexpr size_t encryptedLength(size_t length) {
    return kBlockSize * (length / kBlockSize + 1);
  }

  // Writes encryptedLength(length) bytes at out + outOffset and returns that count.
  size_t encrypt(const Iv& iv, const uint8_t* plaintext, size_t length, uint8_t* out,
                 size_t outOffset);

  // Decrypts in[inOffset, inOffset + inLength) into out from its start and
  // returns the plaintext length. out may be the input itself. Raises
  // std::invalid_argument when inLength is not a positive multiple of 16 and
  // "Invalid or corrupted pad block" when the padding does not check out.
  size_t decrypt(const Iv& iv, const uint8_t* in, size_t inOffset, size_t inLength, uint8_t* out);

 private:
  const AesEngine::RoundKeys& encryptionKey();
  const AesEngine::RoundKeys& decryptionKey();

  Key key_;
  std::optional<AesEngine::RoundKeys> encryptionKey_;
  std::optional<AesEngine::RoundKeys> decryptionKey_;
};

inline constexpr const char* kInvalidPadBlock = "Invalid or corrupted pad block";
inline constexpr const char* kNotWholeBlocks =
    "The ciphertext is not a positive whole number of 16-byte blocks.";

}  // namespace pelm
