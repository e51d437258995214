/*
 * Tests the store's CRC-32 and AES-256-CBC code against fixed check values, published vectors and
 * OpenSSL as the reference, and checks the box cipher's key validation, key CRC and output layout.
 * Small helpers turn hex text into bytes and run OpenSSL encryption and decryption, so results can
 * be compared byte for byte. CodePathTest tests run once per code path through BothCodePaths,
 * which turns the instruction path on or off in SetUp and restores it in TearDown. Each path's
 * results are compared with the reference and with the table code. Random inputs come from
 * fixed-seed mt19937 generators, so every run sees the same data.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "code_path.h"
#include "crypto/aes_cbc_pkcs7.h"
#include "crypto/aes_engine.h"
#include "pelm/aes_cipher.h"
#include "pelm/crc32.h"

namespace pelm {
namespace {

using Bytes = std::vector<uint8_t>;

// Reads two hex digits per byte. A trailing odd digit is dropped because the loop needs i + 1 <
// size, so "abc" gives the single byte 0xab.
Bytes fromHex(const std::string& hex) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

template <size_t N>
std::array<uint8_t, N> arrayFromHex(const std::string& hex) {
  const Bytes bytes = fromHex(hex);
  // Value-initialized, so a hex string shorter than N bytes leaves the remaining bytes zero.
  std::array<uint8_t, N> result{};
  std::copy(bytes.begin(), bytes.end(), result.begin());
  return result;
}

uint32_t crcOf(const std::string& text) {
  // Uses the two-argument compute, that is, the default start value.
  return Crc32::compute(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// AES-256-CBC through OpenSSL, the reference the store's own code must match.
Bytes opensslCbcEncrypt(const AesCbcPkcs7::Key& key, const AesCbcPkcs7::Iv& iv,
                        const Bytes& plaintext, bool pad) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // Leaves room for one extra block, since PKCS#7 adds 1 to 16 bytes; for example, 32 bytes of
  // plaintext grow to 48. With padding off the plaintext must already be whole blocks, or
  // EncryptFinal fails. The checks use EXPECT rather than ASSERT because gtest's ASSERT macros
  // only work in functions returning void.
  Bytes out(plaintext.size() + 16);
  int written = 0;
  int last = 0;
  EXPECT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data()), 1);
  EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0);
  EXPECT_EQ(EVP_EncryptUpdate(ctx, out.data(), &written, plaintext.data(),
                              static_cast<int>(plaintext.size())),
            1);
  EXPECT_EQ(EVP_EncryptFinal_ex(ctx, out.data() + written, &last), 1);
  EVP_CIPHER_CTX_free(ctx);
  // Trims the buffer to the bytes actually written by the update and final calls together.
  out.resize(static_cast<size_t>(written + last));
  return out;
}

// Takes raw pointers so a test can point at an IV and a ciphertext inside one output buffer.
// Padding stays on, so DecryptFinal strips the PKCS#7 pad and the result has the plaintext's
// length.
Bytes opensslCbcDecrypt(const uint8_t* key, const uint8_t* iv, const uint8_t* in, size_t length) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  Bytes out(length + 16);
  int written = 0;
  int last = 0;
  EXPECT_EQ(EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv), 1);
  EXPECT_EQ(EVP_DecryptUpdate(ctx, out.data(), &written, in, static_cast<int>(length)), 1);
  EXPECT_EQ(EVP_DecryptFinal_ex(ctx, out.data() + written, &last), 1);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<size_t>(written + last));
  return out;
}

// PelmAesCipher can also be built from a vector of int, one entry per byte; this gives that form
// of a byte key.
std::vector<int> keyAsInts(const AesCbcPkcs7::Key& key) {
  return {key.begin(), key.end()};
}

// Key bytes 0, 1, ..., 31: a fixed key for tests that need no randomness.
AesCbcPkcs7::Key sequentialKey() {
  AesCbcPkcs7::Key key;
  for (size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<uint8_t>(i);
  return key;
}

// ---- CRC-32 ----

TEST(Crc32Test, CommonCheckValues) {
  EXPECT_EQ(crcOf("123456789"), 0xCBF43926u);
  EXPECT_EQ(crcOf(""), 0u);
  EXPECT_EQ(crcOf("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Crc32Test, ContinuingEqualsCrcOfJoinedBytes) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  // Passing a prefix's CRC as the start value continues the CRC. Split 0 checks that the CRC of
  // nothing acts as the default start, and split at the full length checks that an empty tail
  // leaves the CRC unchanged.
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const uint32_t whole = crcOf(text);
  for (size_t split :
       {size_t{0}, size_t{1}, size_t{4}, size_t{9}, size_t{20}, text.size() - 1, text.size()}) {
    SCOPED_TRACE(split);
    const uint32_t head = Crc32::compute(bytes, split);
    EXPECT_EQ(Crc32::compute(bytes + split, text.size() - split, head), whole);
  }
}

// The CRC of joined bytes from the CRCs of the parts, for parts from empty to
// longer than several powers of two that the lengths' bits pass.
TEST(Crc32Test, CombinedEqualsTheCrcOfJoinedBytes) {
  std::mt19937 random(28);
  // combine(crcA, crcB, lengthB) must give the CRC of A followed by B without rereading A. The
  // buffer is 2^17 + 5 = 131077 bytes, so with split 2^16 the last second length is 65541, and
  // lengths this long use many bits of the length.
  std::vector<uint8_t> bytes((1 << 17) + 5);
  for (uint8_t& byte : bytes)
    byte = static_cast<uint8_t>(random());
  for (size_t split : {size_t{0}, size_t{1}, size_t{77}, size_t{4096}, size_t{1} << 16}) {
    for (size_t second : {size_t{0}, size_t{1}, size_t{3}, size_t{16}, size_t{1000},
                          (size_t{1} << 16) + 1, bytes.size() - split}) {
      SCOPED_TRACE(std::to_string(split) + " + " + std::to_string(second));
      const uint32_t joined = Crc32::compute(bytes.data(), split + second);
      EXPECT_EQ(Crc32::combine(Crc32::compute(bytes.data(), split),
                               Crc32::compute(bytes.data() + split, second), second),
                joined);
    }
  }
}

// A frame checks as a whole: any bytes followed by their CRC, from any start.
TEST(Crc32Test, BytesFollowedByTheirCrcHaveTheResidue) {
  std::mt19937 random(106);
  for (size_t length : {0u, 1u, 9u, 41u, 5000u}) {
    for (uint32_t start : {0u, 0xFFFFFFFFu, 0x9C3A12E5u}) {
      std::vector<uint8_t> bytes(length);
      for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
      // The CRC is appended low byte first (shifts of 0, 8, 16, 24). The CRC over data plus CRC
      // must then be the fixed Crc32::kResidue for any data, length or start value, so one pass
      // can check a payload together with its stored checksum.
      const uint32_t crc = Crc32::compute(bytes.data(), length, start);
      for (int b = 0; b < 4; ++b)
        bytes.push_back(static_cast<uint8_t>(crc >> (8 * b)));
      EXPECT_EQ(Crc32::compute(bytes.data(), bytes.size(), start), Crc32::kResidue)
          << length << " bytes from " << start;
    }
  }
}

// ---- AES block and CBC against published vectors, on both code paths ----

using testing::BothCodePaths;
using testing::CodePath;

// Empty subclass, so TEST_P and INSTANTIATE_TEST_SUITE_P get a suite of their own, with SetUp and
// TearDown from BothCodePaths.
class CodePathTest : public BothCodePaths {};

// The empty prefix plus codePathName gives names such as
// CodePathTest.Fips197Aes256Example/Hardware and /Tables.
INSTANTIATE_TEST_SUITE_P(, CodePathTest, ::testing::Values(CodePath::hardware, CodePath::tables),
                         testing::codePathName);

TEST_P(CodePathTest, Fips197Aes256Example) {
  const auto key =
      arrayFromHex<32>("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  const Bytes plaintext = fromHex("00112233445566778899aabbccddeeff");
  const Bytes ciphertext = fromHex("8ea2b7ca516745bfeafc49904b496089");

  // One 16-byte block plus a 3-byte offset. Encrypting to offset 3 and then decrypting from offset
  // 3 back to offset 0 of the same buffer checks that both offsets are honoured when source and
  // destination overlap.
  Bytes out(16 + 3);
  AesEngine::encryptBlock(AesEngine::generateWorkingKey(key, true), plaintext.data(), 0, out.data(),
                          3);
  EXPECT_EQ(Bytes(out.begin() + 3, out.end()), ciphertext);

  // The false flag asks for the decryption schedule, which differs from the encryption one.
  AesEngine::decryptBlock(AesEngine::generateWorkingKey(key, false), out.data(), 3, out.data(), 0);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 16), plaintext);
}

TEST_P(CodePathTest, Sp80038aCbcAes256Vectors) {
  const auto key =
      arrayFromHex<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = arrayFromHex<16>("000102030405060708090a0b0c0d0e0f");
  const Bytes plaintext = fromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const Bytes ciphertext = fromHex(
      "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
      "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

  AesCbcPkcs7 cipher(key);
  Bytes out(AesCbcPkcs7::encryptedLength(plaintext.size()));
  // encrypt always pads: the four whole blocks (64 bytes) gain a full 16-byte pad block, so 80
  // bytes are written. Only the first 64 bytes match the vectors, which have no padding.
  ASSERT_EQ(cipher.encrypt(iv, plaintext.data(), plaintext.size(), out.data(), 0), 80u);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 64), ciphertext);

  Bytes decrypted(out.size());
  // decrypt strips the pad block and reports the 64 plaintext bytes.
  EXPECT_EQ(cipher.decrypt(iv, out.data(), 0, out.size(), decrypted.data()), 64u);
  EXPECT_EQ(Bytes(decrypted.begin(), decrypted.begin() + 64), plaintext);
}

// ---- CBC with PKCS#7 against OpenSSL ----

TEST(AesCbcPkcs7Test, AgreesWithOpensslForEveryLengthUpTo1100) {
  std::mt19937 random(20261216);
  auto randomByte = [&random] { return static_cast<uint8_t>(random() & 0xFF); };
  for (size_t length = 0; length <= 1100; ++length) {
    SCOPED_TRACE(length);
    AesCbcPkcs7::Key key;
    AesCbcPkcs7::Iv iv;
    std::generate(key.begin(), key.end(), randomByte);
    std::generate(iv.begin(), iv.end(), randomByte);
    Bytes plaintext(length);
    std::generate(plaintext.begin(), plaintext.end(), randomByte);

    AesCbcPkcs7 cipher(key);
    // Lengths 0 to 1100 cover every pad size from 1 to 16 many times over. The output offset runs
    // from 0 to 6; for example, length 100 writes 112 bytes at offset 2.
    const size_t offset = length % 7;
    Bytes out(offset + AesCbcPkcs7::encryptedLength(length));
    ASSERT_EQ(cipher.encrypt(iv, plaintext.data(), length, out.data(), offset),
              out.size() - offset);
    ASSERT_EQ(Bytes(out.begin() + static_cast<long>(offset), out.end()),
              opensslCbcEncrypt(key, iv, plaintext, true));

    // The buffer holds the full ciphertext length; only the returned count is plaintext, so it is
    // cut back afterwards.
    Bytes decrypted(out.size() - offset);
    ASSERT_EQ(cipher.decrypt(iv, out.data(), offset, out.size() - offset, decrypted.data()),
              length);
    decrypted.resize(length);
    ASSERT_EQ(decrypted, plaintext);
  }
}

TEST(AesCbcPkcs7Test, DecryptsInPlace) {
  const AesCbcPkcs7::Key key = sequentialKey();
  const AesCbcPkcs7::Iv iv{};
  const Bytes plaintext(100, 0x5A);
  AesCbcPkcs7 cipher(key);
  Bytes buffer(AesCbcPkcs7::encryptedLength(plaintext.size()));
  cipher.encrypt(iv, plaintext.data(), plaintext.size(), buffer.data(), 0);
  // Source and destination are the same buffer. CBC needs each ciphertext block as the chain value
  // for the next block, so this only passes if that block is still available after its own bytes
  // are overwritten.
  ASSERT_EQ(cipher.decrypt(iv, buffer.data(), 0, buffer.size(), buffer.data()), plaintext.size());
  buffer.resize(plaintext.size());
  EXPECT_EQ(buffer, plaintext);
}

// A ciphertext whose decrypted last block is the given 16 bytes, padding and all.
Bytes ciphertextEndingIn(const AesCbcPkcs7::Key& key, const AesCbcPkcs7::Iv& iv,
                         const Bytes& lastBlock) {
  // Two blocks with padding off: the first block is filler and the second is written as given.
  // Decrypting the result therefore ends in exactly lastBlock, including any malformed pad bytes.
  Bytes plaintext(32, 0x41);
  std::copy(lastBlock.begin(), lastBlock.end(), plaintext.begin() + 16);
  return opensslCbcEncrypt(key, iv, plaintext, false);
}

Bytes blockEndingIn(const Bytes& tail) {
  // Places tail at the end of a 16-byte filler block; for example, tail {0x02, 0x02} gives 14
  // filler bytes and then a valid two-byte pad.
  Bytes block(16, 0x41);
  std::copy(tail.begin(), tail.end(), block.end() - static_cast<long>(tail.size()));
  return block;
}

TEST(AesCbcPkcs7Test, RejectsBadPadBlocks) {
  const AesCbcPkcs7::Key key = sequentialKey();
  const AesCbcPkcs7::Iv iv{};
  // Each tail breaks PKCS#7. A last byte of 0, or 0x11 (one more than a block), is out of range.
  // In {0x01, 0x02, 0x03} the pad claims 3 bytes but only the last is 3. In {0x0F, 0x10} the pad
  // claims 16 bytes but holds 0x0F and filler.
  const std::vector<Bytes> badTails = {
      {0x00},      {0x11}, {0xFF}, {0x01, 0x02, 0x03}, {0x03, 0x02, 0x03}, {0x02, 0x03, 0x03},
      {0x0F, 0x10}};
  AesCbcPkcs7 cipher(key);
  for (const Bytes& tail : badTails) {
    SCOPED_TRACE(::testing::PrintToString(tail));
    const Bytes ciphertext = ciphertextEndingIn(key, iv, blockEndingIn(tail));
    Bytes out(ciphertext.size());
    try {
      cipher.decrypt(iv, ciphertext.data(), 0, ciphertext.size(), out.data());
      ADD_FAILURE() << "no pad error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Invalid or corrupted pad block");
    }
  }
}

TEST(AesCbcPkcs7Test, AcceptsEveryWellFormedPad) {
  const AesCbcPkcs7::Key key = sequentialKey();
  const AesCbcPkcs7::Iv iv{};
  AesCbcPkcs7 cipher(key);
  // Pad byte n repeated n times, for n from 1 to 16. Decrypting 32 bytes must return 32 - n; for
  // example, a pad of 16 fills the whole last block and leaves 16.
  for (uint8_t pad = 1; pad <= 16; ++pad) {
    SCOPED_TRACE(int{pad});
    const Bytes ciphertext = ciphertextEndingIn(key, iv, blockEndingIn(Bytes(pad, pad)));
    Bytes out(ciphertext.size());
    EXPECT_EQ(cipher.decrypt(iv, ciphertext.data(), 0, ciphertext.size(), out.data()), 32u - pad);
  }
}

TEST(AesCbcPkcs7Test, RejectsLengthsThatAreNotWholeBlocks) {
  AesCbcPkcs7 cipher(sequentialKey());
  const AesCbcPkcs7::Iv iv{};
  Bytes buffer(64);
  // Ciphertext must be whole 16-byte blocks with at least one block, so 0 is rejected along with
  // the partial lengths.
  for (size_t length : {0, 1, 15, 17, 33}) {
    SCOPED_TRACE(length);
    EXPECT_THROW(cipher.decrypt(iv, buffer.data(), 0, length, buffer.data()),
                 std::invalid_argument);
  }
}

// ---- Both code paths: the CPU's instructions and the table code ----

Bytes randomBytes(std::mt19937& random, size_t length) {
  Bytes bytes(length);
  for (uint8_t& b : bytes)
    b = static_cast<uint8_t>(random() & 0xFF);
  return bytes;
}

template <size_t N>
std::array<uint8_t, N> randomArray(std::mt19937& random) {
  std::array<uint8_t, N> bytes;
  for (uint8_t& b : bytes)
    b = static_cast<uint8_t>(random() & 0xFF);
  return bytes;
}

// The instructions must expand every key exactly as the tables do: a box's
// round keys may come from either.
TEST_P(CodePathTest, RoundKeysMatchTheTableSchedule) {
  std::mt19937 random(7);
  for (int run = 0; run < 200; ++run) {
    const auto key = randomArray<32>(random);
    // Both the encryption and the decryption schedule are compared, for 200 keys from a fixed
    // seed.
    for (bool forEncryption : {true, false}) {
      EXPECT_EQ(AesEngine::generateWorkingKey(key, forEncryption),
                AesEngine::generateWorkingKeyFromTables(key, forEncryption));
    }
  }
}

// Random keys, IVs and lengths, with input and output at every alignment;
// OpenSSL is the reference.
TEST_P(CodePathTest, CbcAgreesWithOpensslOnUnalignedBuffers) {
  // The cast adds 0 on the hardware run and 1 on the tables run, so the two runs draw different
  // inputs.
  std::mt19937 random(20261216 + static_cast<int>(GetParam()));
  for (int run = 0; run < 400; ++run) {
    // The first 300 runs stay under 300 bytes; the last 100 go up to 4999 bytes to cover long
    // inputs.
    const size_t length = run < 300 ? random() % 300 : random() % 5000;
    // Shifts 0 to 15 put input and output at every offset within a 16-byte block.
    const size_t inShift = random() % 16;
    const size_t outShift = random() % 16;
    SCOPED_TRACE(::testing::Message()
                 << "length " << length << " shifts " << inShift << "/" << outShift);
    const auto key = randomArray<32>(random);
    const auto iv = randomArray<16>(random);
    const Bytes plaintext = randomBytes(random, length);
    const Bytes expected = opensslCbcEncrypt(key, iv, plaintext, true);

    AesCbcPkcs7 cipher(key);
    Bytes input(inShift + length);
    std::copy(plaintext.begin(), plaintext.end(), input.begin() + static_cast<long>(inShift));
    Bytes out(outShift + expected.size());
    ASSERT_EQ(cipher.encrypt(iv, input.data() + inShift, length, out.data(), outShift),
              expected.size());
    ASSERT_EQ(Bytes(out.begin() + static_cast<long>(outShift), out.end()), expected);

    Bytes ciphertext(inShift + expected.size());
    std::copy(expected.begin(), expected.end(), ciphertext.begin() + static_cast<long>(inShift));
    Bytes decrypted(outShift + expected.size());
    // The ciphertext is passed as a buffer plus offset (inShift), while the output pointer is
    // already shifted.
    ASSERT_EQ(cipher.decrypt(iv, ciphertext.data(), inShift, expected.size(),
                             decrypted.data() + outShift),
              length);
    ASSERT_EQ(Bytes(decrypted.begin() + static_cast<long>(outShift),
                    decrypted.begin() + static_cast<long>(outShift + length)),
              plaintext);

    // In place, at an odd address.
    ASSERT_EQ(cipher.decrypt(iv, ciphertext.data() + inShift, 0, expected.size(),
                             ciphertext.data() + inShift),
              length);
    ASSERT_EQ(Bytes(ciphertext.begin() + static_cast<long>(inShift),
                    ciphertext.begin() + static_cast<long>(inShift + length)),
              plaintext);
  }
}

TEST_P(CodePathTest, SingleBlocksAgreeWithTheTableCode) {
  std::mt19937 random(11);
  for (int run = 0; run < 200; ++run) {
    const auto key = randomArray<32>(random);
    // 17 random bytes with the block taken from offset 1. The path under test reads and writes at
    // offset 1, while the table code gets buffers that start at the block.
    const Bytes block = randomBytes(random, 17);
    const auto encryption = AesEngine::generateWorkingKey(key, true);
    const auto decryption = AesEngine::generateWorkingKey(key, false);
    Bytes viaPath(17);
    Bytes viaTables(16);
    AesEngine::encryptBlock(encryption, block.data(), 1, viaPath.data(), 1);
    AesEngine::encryptBlockFromTables(encryption, block.data() + 1, viaTables.data());
    ASSERT_EQ(Bytes(viaPath.begin() + 1, viaPath.end()), viaTables);
    // Decrypting from offset 1 to offset 0 of one buffer makes source and destination overlap by
    // 15 bytes. Both results must then equal the original block.
    AesEngine::decryptBlock(decryption, viaPath.data(), 1, viaPath.data(), 0);
    AesEngine::decryptBlockFromTables(decryption, viaTables.data(), viaTables.data());
    ASSERT_EQ(Bytes(viaPath.begin(), viaPath.begin() + 16), viaTables);
    ASSERT_EQ(viaTables, Bytes(block.begin() + 1, block.end()));
  }
}

TEST_P(CodePathTest, Crc32CheckValues) {
  EXPECT_EQ(crcOf("123456789"), 0xCBF43926u);
  // 4096 zero bytes span many full 16- and 64-byte steps, so the per-path code must reach this
  // fixed value too.
  const Bytes zeros(4096, 0);
  EXPECT_EQ(Crc32::compute(zeros.data(), zeros.size()), 0xC71C0011u);
}

// Every length around the 16- and 64-byte steps, at every alignment and from
// random start values, against the one-table loop.
TEST_P(CodePathTest, Crc32MatchesTheByteLoop) {
  std::mt19937 random(5);
  const Bytes data = randomBytes(random, 70000);
  for (size_t length = 0; length <= 600; ++length) {
    for (size_t shift = 0; shift < 8; ++shift) {
      // Every third length starts from 0 and the others from a random start. Shifts 0 to 7 move
      // the data off any 8-byte alignment. computeBytewise serves as the reference.
      const uint32_t start = length % 3 == 0 ? 0 : static_cast<uint32_t>(random());
      ASSERT_EQ(Crc32::compute(data.data() + shift, length, start),
                Crc32::computeBytewise(data.data() + shift, length, start))
          << "length " << length << " shift " << shift;
    }
  }
  // Long inputs from an odd address. 4095 stops one byte short of a 4096 step, and 69999 is the
  // whole 70000-byte buffer minus the one-byte shift.
  for (size_t length : {4095, 4096, 65536, 69999}) {
    ASSERT_EQ(Crc32::compute(data.data() + 1, length, 0x12345678u),
              Crc32::computeBytewise(data.data() + 1, length, 0x12345678u));
  }
}

// ---- The box cipher ----

TEST(PelmAesCipherTest, RejectsMalformedKeys) {
  // Lengths 31, 33 and 0, then four 32-entry keys with 256 or -1, values outside a byte, at the
  // first or last entry.
  std::vector<std::vector<int>> badKeys = {std::vector<int>(31, 1), std::vector<int>(33, 1), {}};
  for (size_t position : {size_t{0}, size_t{31}}) {
    for (int value : {256, -1}) {
      std::vector<int> key(32, 7);
      key[position] = value;
      badKeys.push_back(key);
    }
  }
  for (const auto& key : badKeys) {
    SCOPED_TRACE(::testing::PrintToString(key));
    try {
      PelmAesCipher cipher(key);
      ADD_FAILURE() << "key accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "The encryption key has to be a 32 byte (256 bit) array.");
    }
  }
  // 0 and 255 are the ends of the accepted range for each entry.
  EXPECT_NO_THROW(PelmAesCipher(std::vector<int>(32, 255)));
  EXPECT_NO_THROW(PelmAesCipher(std::vector<int>(32, 0)));
}

TEST(PelmAesCipherTest, KeyCrcIsCrcOfTheKeyDigest) {
  // CRC-32 of SHA-256 of the given keys, computed elsewhere.
  EXPECT_EQ(PelmAesCipher(keyAsInts(sequentialKey())).calculateKeyCrc(), 0xBE1D6680u);
  EXPECT_EQ(PelmAesCipher(std::vector<int>(32, 0)).calculateKeyCrc(), 0xEED8E499u);
}

TEST(PelmAesCipherTest, KeyCrcFollowsTheKey) {
  const std::vector<int> key = keyAsInts(sequentialKey());
  const uint32_t crc = PelmAesCipher(key).calculateKeyCrc();
  EXPECT_EQ(PelmAesCipher(key).calculateKeyCrc(), crc);
  // The byte-array constructor must give the same CRC as the int form of the same key.
  EXPECT_EQ(PelmAesCipher(sequentialKey()).calculateKeyCrc(), crc);
  for (size_t position : {size_t{0}, size_t{15}, size_t{31}}) {
    SCOPED_TRACE(position);
    std::vector<int> other = key;
    // Flipping the low bit of the first, middle or last byte must change the CRC.
    other[position] ^= 1;
    EXPECT_NE(PelmAesCipher(other).calculateKeyCrc(), crc);
  }
}

// A plaintext length paired with the encrypt output it should give: a 16-byte IV plus the
// PKCS#7-padded ciphertext.
struct EncryptedLengthCase {
  size_t plaintextLength;
  size_t encryptedLength;
};

TEST(PelmAesCipherTest, EncryptWritesIvAndPaddedCiphertextOnly) {
  const AesCbcPkcs7::Key key = sequentialKey();
  PelmAesCipher cipher(key);
  for (const auto& c :
       {EncryptedLengthCase{0, 32}, EncryptedLengthCase{15, 32}, EncryptedLengthCase{16, 48},
        EncryptedLengthCase{17, 48}, EncryptedLengthCase{100, 128}}) {
    SCOPED_TRACE(c.plaintextLength);
    const Bytes plaintext(c.plaintextLength, 0x33);
    constexpr size_t kOffset = 5;
    constexpr uint8_t kCanary = 0xAA;
    // Canary bytes fill the space before kOffset and past the output, so any write outside
    // [kOffset, kOffset + encryptedLength) is caught.
    Bytes out(kOffset + c.plaintextLength + 32 + 8, kCanary);
    ASSERT_EQ(cipher.encrypt(plaintext.data(), plaintext.size(), out.data(), kOffset),
              c.encryptedLength);
    for (size_t i = 0; i < out.size(); ++i) {
      if (i < kOffset || i >= kOffset + c.encryptedLength) {
        ASSERT_EQ(out[i], kCanary) << "byte " << i << " written";
      }
    }
    // The IV leads and the rest is standard AES-256-CBC with PKCS#7.
    const uint8_t* iv = out.data() + kOffset;
    EXPECT_EQ(opensslCbcDecrypt(key.data(), iv, iv + 16, c.encryptedLength - 16), plaintext);

    // decrypt takes IV and ciphertext together; the output buffer is sized to the ciphertext
    // without the IV.
    Bytes decrypted(c.encryptedLength - 16);
    ASSERT_EQ(cipher.decrypt(out.data(), kOffset, c.encryptedLength, decrypted.data()),
              c.plaintextLength);
    decrypted.resize(c.plaintextLength);
    EXPECT_EQ(decrypted, plaintext);
  }
}

TEST(PelmAesCipherTest, TwoEncryptionsDifferAndBothDecrypt) {
  PelmAesCipher cipher(sequentialKey());
  const std::string text = "same plaintext, fresh IV";
  const auto* plaintext = reinterpret_cast<const uint8_t*>(text.data());
  // The text is 24 bytes: it pads to 32 and gains a 16-byte IV, so 48 bytes are written into a
  // 56-byte buffer.
  Bytes first(text.size() + 32);
  Bytes second(text.size() + 32);
  const size_t length = cipher.encrypt(plaintext, text.size(), first.data(), 0);
  ASSERT_EQ(cipher.encrypt(plaintext, text.size(), second.data(), 0), length);
  // Each call draws a fresh IV, so the leading 16 bytes differ, and with them the whole output,
  // for the same plaintext.
  EXPECT_NE(Bytes(first.begin(), first.begin() + 16), Bytes(second.begin(), second.begin() + 16));
  EXPECT_NE(first, second);

  // A second cipher of the same key reads both.
  PelmAesCipher reader(keyAsInts(sequentialKey()));
  for (const Bytes* encrypted : {&first, &second}) {
    Bytes out(length - 16);
    ASSERT_EQ(reader.decrypt(encrypted->data(), 0, length, out.data()), text.size());
    EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(text.size())), text);
  }
}

TEST(PelmAesCipherTest, RejectsLengthsThatAreNotIvAndWholeBlocks) {
  PelmAesCipher cipher(sequentialKey());
  Bytes buffer(64);
  // Input must be an IV plus at least one whole block: 16 is the IV alone, and 15, 31 and 33 do
  // not split into IV and whole blocks.
  for (size_t length : {0, 15, 16, 31, 33}) {
    SCOPED_TRACE(length);
    EXPECT_THROW(cipher.decrypt(buffer.data(), 0, length, buffer.data()), std::invalid_argument);
  }
}

}  // namespace
}  // namespace pelm
