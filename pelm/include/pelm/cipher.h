#pragma once

#include <cstddef>
#include <cstdint>

namespace pelm {

// The box cipher as the frame layer sees it.
class PelmCipher {
 public:
  virtual ~PelmCipher() = default;

  // CRC-32 of the SHA-256 digest of the key; seeds every frame checksum.
  virtual uint32_t calculateKeyCrc() const = 0;

  // Writes a fresh IV and the CBC/PKCS#7 ciphertext of plaintext[0, length)
  // at out + outOffset; returns 16 + 16 * (length / 16 + 1). The caller
  // provides room for length + 32 bytes.
  virtual size_t encrypt(const uint8_t* plaintext, size_t length, uint8_t* out,
                         size_t outOffset) = 0;

  // Reads the IV at in + offset and decrypts the length - 16 bytes after it
  // into out (room for length - 16 bytes); returns the plaintext length.
  // Raises std::invalid_argument on a bad pad or a length that is not an IV
  // plus a positive number of blocks.
  virtual size_t decrypt(const uint8_t* in, size_t offset, size_t length, uint8_t* out) = 0;
};

}  // namespace pelm
