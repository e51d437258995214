#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pelm/cipher.h"

namespace pelm {

class AesCbcPkcs7;

// The box cipher: AES-256-CBC with PKCS#7 padding under a fresh random IV per
// value. Ciphers made from the same key are interchangeable.
class PelmAesCipher final : public PelmCipher {
 public:
  static constexpr size_t kKeySize = 32;
  static constexpr size_t kIvSize = 16;

  // Raises std::invalid_argument unless the key holds exactly 32 elements,
  // each from 0 to 255.
  explicit PelmAesCipher(const std::vector<int>& key);
  explicit PelmAesCipher(const std::array<uint8_t, kKeySize>& key);
  ~PelmAesCipher() override;
  PelmAesCipher(const PelmAesCipher&) = delete;
  PelmAesCipher& operator=(const PelmAesCipher&) = delete;

  uint32_t calculateKeyCrc() const override { return keyCrc_; }
  size_t encrypt(const uint8_t* plaintext, size_t length, uint8_t* out, size_t outOffset) override;
  size_t decrypt(const uint8_t* in, size_t offset, size_t length, uint8_t* out) override;

  // 16 bytes from the secure random source; raises std::runtime_error when
  // the source fails.
  static std::array<uint8_t, kIvSize> generateIv();

 private:
  std::unique_ptr<AesCbcPkcs7> cipher_;
  uint32_t keyCrc_;
};

inline constexpr const char* kBadKeyLength =
    "The encryption key has to be a 32 byte (256 bit) array.";

}  // namespace pelm
