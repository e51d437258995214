/*
 * Wraps AesCbcPkcs7 so that each encryption draws a fresh random IV and writes it ahead of the CBC
 * ciphertext, and decryption reads it back from the front of the input. A key given as ints is
 * range-checked into a buffer that is wiped when it goes. The constructor also keeps a CRC-32 of
 * the key's SHA-256 digest.
 */
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

#include "crypto/aes_cbc_pkcs7.h"
#include "pelm/aes_cipher.h"
#include "pelm/crc32.h"

namespace pelm {
namespace {

using KeyBytes = std::array<uint8_t, PelmAesCipher::kKeySize>;

// Holds a copy of key material and wipes it when it goes.
struct WipedKey {
  KeyBytes bytes{};
  ~WipedKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

WipedKey checkedKey(const std::vector<int>& key) {
  if (key.size() != PelmAesCipher::kKeySize)
    throw std::invalid_argument(kBadKeyLength);
  WipedKey copy;
  for (size_t i = 0; i < key.size(); ++i) {
    // An out-of-range value raises the same error as a wrong length. Example: a 256 anywhere is
    // rejected.
    if (key[i] < 0 || key[i] > 255)
      throw std::invalid_argument(kBadKeyLength);
    copy.bytes[i] = static_cast<uint8_t>(key[i]);
  }
  return copy;
}

uint32_t keyCrcOf(const KeyBytes& key) {
  std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned int digestLength = 0;
  // Any failure, or a digest length other than 32, throws.
  if (EVP_Digest(key.data(), key.size(), digest.data(), &digestLength, EVP_sha256(), nullptr) !=
          1 ||
      digestLength != 32)
    throw std::runtime_error("SHA-256 of the encryption key failed.");
  const uint32_t crc = Crc32::compute(digest.data(), digestLength);
  // The digest is derived from the key, so it is wiped once its CRC is taken.
  OPENSSL_cleanse(digest.data(), digest.size());
  return crc;
}

}  // namespace

// The temporary WipedKey is destroyed, and its bytes wiped, at the end of this full-expression.
PelmAesCipher::PelmAesCipher(const std::vector<int>& key) : PelmAesCipher(checkedKey(key).bytes) {}

PelmAesCipher::PelmAesCipher(const std::array<uint8_t, kKeySize>& key)
    : cipher_(std::make_unique<AesCbcPkcs7>(key)), keyCrc_(keyCrcOf(key)) {}

PelmAesCipher::~PelmAesCipher() = default;

std::array<uint8_t, PelmAesCipher::kIvSize> PelmAesCipher::generateIv() {
  std::array<uint8_t, kIvSize> iv;
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1)
    throw std::runtime_error("The secure random source failed to give an IV.");
  return iv;
}

size_t PelmAesCipher::encrypt(const uint8_t* plaintext, size_t length, uint8_t* out,
                              size_t outOffset) {
  const auto iv = generateIv();
  std::copy(iv.begin(), iv.end(), out + outOffset);
  // out needs kIvSize plus encryptedLength(length) bytes from outOffset. Example: 20 plaintext
  // bytes give 32 of ciphertext.
  return kIvSize + cipher_->encrypt(iv, plaintext, length, out, outOffset + kIvSize);
}

size_t PelmAesCipher::decrypt(const uint8_t* in, size_t offset, size_t length, uint8_t* out) {
  // Input that holds exactly the IV passes here, but then leaves zero ciphertext bytes, which
  // AesCbcPkcs7::decrypt rejects.
  if (length < kIvSize)
    throw std::invalid_argument(kNotWholeBlocks);
  AesCbcPkcs7::Iv iv;
  std::copy(in + offset, in + offset + kIvSize, iv.begin());
  // The plaintext goes to the start of out, not to out + offset.
  return cipher_->decrypt(iv, in, offset + kIvSize, length - kIvSize, out);
}

}  // namespace pelm
