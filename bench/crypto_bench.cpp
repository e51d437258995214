// The store's own AES-256-CBC and CRC-32 beside OpenSSL on the same buffers.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "crypto/aes_cbc_pkcs7.h"
#include "pelm/crc32.h"

namespace {

using pelm::AesCbcPkcs7;

struct Buffers {
  AesCbcPkcs7::Key key{};
  AesCbcPkcs7::Iv iv{};
  std::vector<uint8_t> plaintext;
  std::vector<uint8_t> ciphertext;
  std::vector<uint8_t> output;

  explicit Buffers(size_t length)
      : plaintext(length),
        ciphertext(AesCbcPkcs7::encryptedLength(length)),
        output(AesCbcPkcs7::encryptedLength(length)) {
    std::mt19937 random(42);
    for (auto& b : key)
      b = static_cast<uint8_t>(random());
    for (auto& b : iv)
      b = static_cast<uint8_t>(random());
    for (auto& b : plaintext)
      b = static_cast<uint8_t>(random());
    AesCbcPkcs7(key).encrypt(iv, plaintext.data(), length, ciphertext.data(), 0);
  }
};

// An EVP context keyed once; each run only resets the IV, as our cipher keeps
// its round keys.
class EvpContext {
 public:
  EvpContext(const Buffers& buffers, bool encrypt) : ctx_(EVP_CIPHER_CTX_new()) {
    if (EVP_CipherInit_ex(ctx_, EVP_aes_256_cbc(), nullptr, buffers.key.data(), buffers.iv.data(),
                          encrypt ? 1 : 0) != 1)
      throw std::runtime_error("EVP_CipherInit_ex failed");
  }
  ~EvpContext() { EVP_CIPHER_CTX_free(ctx_); }
  EvpContext(const EvpContext&) = delete;
  EvpContext& operator=(const EvpContext&) = delete;

  size_t run(const AesCbcPkcs7::Iv& iv, const uint8_t* in, size_t length, uint8_t* out) {
    int written = 0;
    int last = 0;
    if (EVP_CipherInit_ex(ctx_, nullptr, nullptr, nullptr, iv.data(), -1) != 1 ||
        EVP_CipherUpdate(ctx_, out, &written, in, static_cast<int>(length)) != 1 ||
        EVP_CipherFinal_ex(ctx_, out + written, &last) != 1)
      throw std::runtime_error("EVP cipher run failed");
    return static_cast<size_t>(written + last);
  }

 private:
  EVP_CIPHER_CTX* ctx_;
};

// Runs one step per iteration and counts the plaintext bytes it covers.
template <class Step>
void measure(benchmark::State& state, Step step) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(step());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PelmCbcEncrypt(benchmark::State& state) {
  Buffers b(static_cast<size_t>(state.range(0)));
  AesCbcPkcs7 cipher(b.key);
  measure(state, [&] {
    return cipher.encrypt(b.iv, b.plaintext.data(), b.plaintext.size(), b.output.data(), 0);
  });
}

void BM_OpensslCbcEncrypt(benchmark::State& state) {
  Buffers b(static_cast<size_t>(state.range(0)));
  EvpContext evp(b, true);
  measure(state,
          [&] { return evp.run(b.iv, b.plaintext.data(), b.plaintext.size(), b.output.data()); });
}

void BM_PelmCbcDecrypt(benchmark::State& state) {
  Buffers b(static_cast<size_t>(state.range(0)));
  AesCbcPkcs7 cipher(b.key);
  measure(state, [&] {
    return cipher.decrypt(b.iv, b.ciphertext.data(), 0, b.ciphertext.size(), b.output.data());
  });
}

void BM_OpensslCbcDecrypt(benchmark::State& state) {
  Buffers b(static_cast<size_t>(state.range(0)));
  EvpContext evp(b, false);
  measure(state,
          [&] { return evp.run(b.iv, b.ciphertext.data(), b.ciphertext.size(), b.output.data()); });
}

void BM_Crc32(benchmark::State& state) {
  const Buffers b(static_cast<size_t>(state.range(0)));
  measure(state, [&] { return pelm::Crc32::compute(b.plaintext.data(), b.plaintext.size()); });
}

constexpr int64_t kOneKiB = 1024;
constexpr int64_t kSixtyFourKiB = 64 * 1024;

BENCHMARK(BM_PelmCbcEncrypt)->Arg(kOneKiB)->Arg(kSixtyFourKiB);
BENCHMARK(BM_OpensslCbcEncrypt)->Arg(kOneKiB)->Arg(kSixtyFourKiB);
BENCHMARK(BM_PelmCbcDecrypt)->Arg(kOneKiB)->Arg(kSixtyFourKiB);
BENCHMARK(BM_OpensslCbcDecrypt)->Arg(kOneKiB)->Arg(kSixtyFourKiB);
BENCHMARK(BM_Crc32)->Arg(kOneKiB)->Arg(kSixtyFourKiB);

}  // namespace
