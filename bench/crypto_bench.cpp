// The store's AES-256-CBC and CRC-32, on the CPU's instructions and on the
// table code, beside OpenSSL with and without its AES-NI code. OpenSSL takes
// its CPU flags once per process, so the masked run is a second copy of this
// program under OPENSSL_ia32cap; the ratios come at the end.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "crypto/aes_cbc_pkcs7.h"
#include "crypto/cpu_features.h"
#include "pelm/crc32.h"
#include "side_by_side.h"

namespace {

using pelm::AesCbcPkcs7;

// OpenSSL without AES-NI (and without the carry-less multiply it pairs with).
constexpr const char* kMaskedCapabilities = "~0x200000200000000";
// The prefix the masked copy puts before each "name seconds" line it prints; the parent keeps only
// lines that start with it, so any other output of the child is ignored.
constexpr const char* kTimingLine = "@timing ";

// Key, IV, random plaintext and its ciphertext for one length. The ciphertext and output buffers
// are sized by encryptedLength, so a padded result fits.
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
    // A fixed seed gives the parent and the masked copy the same key, IV and data. The draws go
    // key, then IV, then plaintext, so reordering the loops changes every byte.
    std::mt19937 random(42);
    for (auto& b : key)
      b = static_cast<uint8_t>(random());
    for (auto& b : iv)
      b = static_cast<uint8_t>(random());
    for (auto& b : plaintext)
      b = static_cast<uint8_t>(random());
    // The ciphertext is made once here, so both decrypt benchmarks, the store's and OpenSSL's,
    // read the same padded input. In pelmDecrypt a CodePath already exists at this point, so this
    // encryption runs on the path being measured.
    AesCbcPkcs7(key).encrypt(iv, plaintext.data(), length, ciphertext.data(), 0);
  }
};

// An EVP context keyed once; each run only resets the IV, as our cipher keeps
// its round keys.
class EvpContext {
 public:
  // A failed set-up throws, which ends the benchmark. Copying is deleted so that ctx_ is freed
  // exactly once.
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
    // With a null cipher and key and -1 for the direction, EVP_CipherInit_ex keeps the key and
    // direction and only resets the IV, so each run starts a new CBC chain. Final adds the padding
    // when encrypting and checks and strips it when decrypting.
    if (EVP_CipherInit_ex(ctx_, nullptr, nullptr, nullptr, iv.data(), -1) != 1 ||
        EVP_CipherUpdate(ctx_, out, &written, in, static_cast<int>(length)) != 1 ||
        EVP_CipherFinal_ex(ctx_, out + written, &last) != 1)
      throw std::runtime_error("EVP cipher run failed");
    // For a 400-byte plaintext the padding fills a whole 16-byte block, so encryption returns 416.
    // Decrypting those 416 bytes returns 400 from Update and 0 from Final.
    return static_cast<size_t>(written + last);
  }

 private:
  EVP_CIPHER_CTX* ctx_;
};

// Runs one step per iteration and counts the plaintext bytes it covers.
template <class Step>
void measure(benchmark::State& state, size_t length, Step step) {
  // DoNotOptimize keeps the step's result, and ClobberMemory makes its writes to the output count
  // as observable, so the compiler cannot drop the work.
  for (auto _ : state) {
    benchmark::DoNotOptimize(step());
    benchmark::ClobberMemory();
  }
  // The count is always the plaintext length, so a 64 KiB decrypt that reads 65552 bytes of
  // ciphertext is credited with 65536.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(length));
}

// The store's code on one path for the length of one benchmark.
class CodePath {
 public:
  // Sets a process-wide switch for the store's hardware paths. The destructor turns it back on, so
  // a table-path benchmark does not leave the benchmarks after it on tables.
  explicit CodePath(bool hardware) { pelm::cpu::setHardwarePathsEnabled(hardware); }
  ~CodePath() { pelm::cpu::setHardwarePathsEnabled(true); }
};

void pelmEncrypt(benchmark::State& state, bool hardware, size_t length) {
  CodePath path(hardware);
  Buffers b(length);
  AesCbcPkcs7 cipher(b.key);
  measure(state, length,
          [&] { return cipher.encrypt(b.iv, b.plaintext.data(), length, b.output.data(), 0); });
}

void pelmDecrypt(benchmark::State& state, bool hardware, size_t length) {
  CodePath path(hardware);
  Buffers b(length);
  AesCbcPkcs7 cipher(b.key);
  measure(state, length, [&] {
    return cipher.decrypt(b.iv, b.ciphertext.data(), 0, b.ciphertext.size(), b.output.data());
  });
}

void opensslEncrypt(benchmark::State& state, size_t length) {
  Buffers b(length);
  EvpContext evp(b, true);
  measure(state, length,
          [&] { return evp.run(b.iv, b.plaintext.data(), length, b.output.data()); });
}

void opensslDecrypt(benchmark::State& state, size_t length) {
  Buffers b(length);
  EvpContext evp(b, false);
  measure(state, length,
          [&] { return evp.run(b.iv, b.ciphertext.data(), b.ciphertext.size(), b.output.data()); });
}

// Hardware and slicing both call compute and differ only in the CodePath switch. Bytewise calls
// its own function and also runs with the switch off.
enum class CrcPath { hardware, slicing, bytewise };

void crc(benchmark::State& state, CrcPath which, size_t length) {
  CodePath path(which == CrcPath::hardware);
  const Buffers b(length);
  measure(state, length, [&] {
    return which == CrcPath::bytewise ? pelm::Crc32::computeBytewise(b.plaintext.data(), length)
                                      : pelm::Crc32::compute(b.plaintext.data(), length);
  });
}

// About the plaintext of one frame of the realistic record.
constexpr size_t kFrameValue = 400;
// The second size, 65536 bytes, appears in the names as "/65536".
constexpr size_t kSixtyFourKiB = 64 * 1024;

// "/n", the end of a benchmark's name. Appended rather than built with
// "/" + text, on which GCC 12 warns wrongly (-Wrestrict).
std::string sizeSuffix(size_t n) {
  return std::string("/").append(std::to_string(n));
}

// The masked copy registers only the OpenSSL benchmarks, because the capability mask changes only
// OpenSSL. Names look like "PelmCbcDecrypt/tables/400".
void registerAll(bool masked) {
  for (size_t n : {kFrameValue, kSixtyFourKiB}) {
    const std::string size = sizeSuffix(n);
    benchmark::RegisterBenchmark(("OpensslCbcEncrypt" + size).c_str(), opensslEncrypt, n);
    benchmark::RegisterBenchmark(("OpensslCbcDecrypt" + size).c_str(), opensslDecrypt, n);
    if (masked)
      continue;
    for (bool hardware : {true, false}) {
      const std::string path = hardware ? "/hardware" : "/tables";
      benchmark::RegisterBenchmark(("PelmCbcEncrypt" + path + size).c_str(), pelmEncrypt, hardware,
                                   n);
      benchmark::RegisterBenchmark(("PelmCbcDecrypt" + path + size).c_str(), pelmDecrypt, hardware,
                                   n);
    }
    benchmark::RegisterBenchmark(("Crc32/hardware" + size).c_str(), crc, CrcPath::hardware, n);
    benchmark::RegisterBenchmark(("Crc32/slicing" + size).c_str(), crc, CrcPath::slicing, n);
    benchmark::RegisterBenchmark(("Crc32/bytewise" + size).c_str(), crc, CrcPath::bytewise, n);
  }
}

// The OpenSSL timings of a second copy of this program with AES-NI masked,
// under "masked:" names.
void addMaskedOpensslTimings(const char* self, bench::Timings& timings) {
  // The variable is set for the child only. Its standard error is discarded. argv[0] has to name
  // the program in a way the shell can run.
  const std::string command = std::string("OPENSSL_ia32cap='") + kMaskedCapabilities + "' '" +
                              self + "' --benchmark_min_time=0.5 2>/dev/null";
  FILE* child = popen(command.c_str(), "r");
  // If the child cannot be started, no "masked:" timings are added.
  if (!child)
    return;
  char line[512];
  while (std::fgets(line, sizeof line, child)) {
    const std::string text(line);
    // rfind at position 0 tests whether the line starts with the prefix.
    if (text.rfind(kTimingLine, 0) != 0)
      continue;
    // Benchmark names contain no space, so the last space separates the name from the seconds.
    // "@timing OpensslCbcDecrypt/65536 1.2e-05" gives "masked:OpensslCbcDecrypt/65536" = 1.2e-05,
    // and strtod stops at the newline.
    const size_t space = text.rfind(' ');
    const std::string name =
        text.substr(std::string(kTimingLine).size(), space - std::string(kTimingLine).size());
    timings["masked:" + name] = std::strtod(text.c_str() + space + 1, nullptr);
  }
  pclose(child);
}

}  // namespace

int main(int argc, char** argv) {
  // Any run with OPENSSL_ia32cap set acts as the child: it prints its timings and skips the
  // ratios.
  const bool masked = std::getenv("OPENSSL_ia32cap") != nullptr;
  registerAll(masked);
  bench::Timings timings = bench::runBenchmarks(argc, argv);
  if (masked) {
    for (const auto& [name, seconds] : timings)
      std::printf("%s%s %.9g\n", kTimingLine, name.c_str(), seconds);
    return 0;
  }
  addMaskedOpensslTimings(argv[0], timings);
  const std::string big = sizeSuffix(kSixtyFourKiB);
  const std::string frame = sizeSuffix(kFrameValue);
  bench::printRatios(
      timings, {
                   {"decrypt 64 KiB: store (AES-NI) / OpenSSL (AES-NI)",
                    "PelmCbcDecrypt/hardware" + big, "OpensslCbcDecrypt" + big, 1.5},
                   {"encrypt 64 KiB: store (AES-NI) / OpenSSL (AES-NI)",
                    "PelmCbcEncrypt/hardware" + big, "OpensslCbcEncrypt" + big, 1.3},
                   {"decrypt 64 KiB: store (tables) / OpenSSL (AES-NI masked)",
                    "PelmCbcDecrypt/tables" + big, "masked:OpensslCbcDecrypt" + big, 1.2},
                   {"encrypt 64 KiB: store (tables) / OpenSSL (AES-NI masked)",
                    "PelmCbcEncrypt/tables" + big, "masked:OpensslCbcEncrypt" + big, 1.2},
                   {"decrypt 400 B: store (AES-NI) / OpenSSL (AES-NI)",
                    "PelmCbcDecrypt/hardware" + frame, "OpensslCbcDecrypt" + frame, 1.5},
                   {"CRC-32 64 KiB: carry-less / byte loop (speed-up >= 4)", "Crc32/hardware" + big,
                    "Crc32/bytewise" + big, 0.25},
                   {"CRC-32 64 KiB: slicing-by-8 / byte loop", "Crc32/slicing" + big,
                    "Crc32/bytewise" + big, 0.25},
                   {"CRC-32 445 B frame: carry-less / byte loop", "Crc32/hardware" + frame,
                    "Crc32/bytewise" + frame, 0.25},
               });
  return 0;
}
