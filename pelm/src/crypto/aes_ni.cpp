#include "crypto/aes_ni.h"

#if PELM_HAS_AES_NI_CODE

#include <immintrin.h>

// Only these functions may use the AES instructions: the rest of the program
// must run on CPUs without them.
#define PELM_AES_TARGET __attribute__((target("aes,sse2")))

namespace pelm::aes_ni {
namespace {

constexpr int kRounds = AesEngine::kRounds;

PELM_AES_TARGET inline __m128i load(const void* bytes) {
  return _mm_loadu_si128(static_cast<const __m128i*>(bytes));
}

PELM_AES_TARGET inline void store(void* bytes, __m128i value) {
  _mm_storeu_si128(static_cast<__m128i*>(bytes), value);
}

// All 15 round keys in registers (the compiler keeps what fits).
struct Schedule {
  __m128i round[kRounds + 1];
};

PELM_AES_TARGET inline Schedule loadSchedule(const AesEngine::RoundKeys& keys) {
  Schedule schedule;
  for (int r = 0; r <= kRounds; ++r)
    schedule.round[r] = load(keys[r].data());
  return schedule;
}

// w[i] = w[i - 8] ^ f(w[i - 1]) for the four words of one round key at once:
// the XOR of all earlier words of the previous key, then the mixed word.
PELM_AES_TARGET inline __m128i chainWords(__m128i previous, __m128i mixed) {
  previous = _mm_xor_si128(previous, _mm_slli_si128(previous, 4));
  previous = _mm_xor_si128(previous, _mm_slli_si128(previous, 8));
  return _mm_xor_si128(previous, mixed);
}

// Even round keys: RotWord, SubWord and the round constant of the last word.
template <int kRoundConstant>
PELM_AES_TARGET inline __m128i nextEvenKey(__m128i twoBack, __m128i oneBack) {
  const __m128i assist = _mm_aeskeygenassist_si128(oneBack, kRoundConstant);
  return chainWords(twoBack, _mm_shuffle_epi32(assist, 0xFF));
}

// Odd round keys: SubWord alone.
PELM_AES_TARGET inline __m128i nextOddKey(__m128i twoBack, __m128i oneBack) {
  const __m128i assist = _mm_aeskeygenassist_si128(oneBack, 0);
  return chainWords(twoBack, _mm_shuffle_epi32(assist, 0xAA));
}

PELM_AES_TARGET inline __m128i encryptState(const Schedule& s, __m128i block) {
  block = _mm_xor_si128(block, s.round[0]);
  for (int r = 1; r < kRounds; ++r)
    block = _mm_aesenc_si128(block, s.round[r]);
  return _mm_aesenclast_si128(block, s.round[kRounds]);
}

PELM_AES_TARGET inline __m128i decryptState(const Schedule& s, __m128i block) {
  block = _mm_xor_si128(block, s.round[kRounds]);
  for (int r = kRounds - 1; r > 0; --r)
    block = _mm_aesdec_si128(block, s.round[r]);
  return _mm_aesdeclast_si128(block, s.round[0]);
}

}  // namespace

PELM_AES_TARGET AesEngine::RoundKeys expandKey(const uint8_t* key) {
  __m128i k[kRounds + 1];
  k[0] = load(key);
  k[1] = load(key + 16);
  k[2] = nextEvenKey<0x01>(k[0], k[1]);
  k[3] = nextOddKey(k[1], k[2]);
  k[4] = nextEvenKey<0x02>(k[2], k[3]);
  k[5] = nextOddKey(k[3], k[4]);
  k[6] = nextEvenKey<0x04>(k[4], k[5]);
  k[7] = nextOddKey(k[5], k[6]);
  k[8] = nextEvenKey<0x08>(k[6], k[7]);
  k[9] = nextOddKey(k[7], k[8]);
  k[10] = nextEvenKey<0x10>(k[8], k[9]);
  k[11] = nextOddKey(k[9], k[10]);
  k[12] = nextEvenKey<0x20>(k[10], k[11]);
  k[13] = nextOddKey(k[11], k[12]);
  k[14] = nextEvenKey<0x40>(k[12], k[13]);
  AesEngine::RoundKeys keys;
  for (int r = 0; r <= kRounds; ++r)
    store(keys[r].data(), k[r]);
  return keys;
}

PELM_AES_TARGET AesEngine::RoundKeys decryptionKeys(const AesEngine::RoundKeys& encryptionKeys) {
  AesEngine::RoundKeys keys = encryptionKeys;
  for (int r = 1; r < kRounds; ++r)
    store(keys[r].data(), _mm_aesimc_si128(load(encryptionKeys[r].data())));
  return keys;
}

PELM_AES_TARGET void encryptBlock(const AesEngine::RoundKeys& keys, const uint8_t* in,
                                  uint8_t* out) {
  store(out, encryptState(loadSchedule(keys), load(in)));
}

PELM_AES_TARGET void decryptBlock(const AesEngine::RoundKeys& keys, const uint8_t* in,
                                  uint8_t* out) {
  store(out, decryptState(loadSchedule(keys), load(in)));
}

PELM_AES_TARGET void cbcEncrypt(const AesEngine::RoundKeys& keys, uint8_t* chain, const uint8_t* in,
                                size_t blocks, uint8_t* out) {
  const Schedule s = loadSchedule(keys);
  __m128i state = load(chain);
  for (size_t b = 0; b < blocks; ++b) {
    state = encryptState(s, _mm_xor_si128(state, load(in + 16 * b)));
    store(out + 16 * b, state);
  }
  store(chain, state);
}

PELM_AES_TARGET void cbcDecrypt(const AesEngine::RoundKeys& keys, uint8_t* chain, const uint8_t* in,
                                size_t blocks, uint8_t* out) {
  // Every block deciphers on its own, so eight run through the rounds side by
  // side; all eight are read before any is written, for decryption in place.
  constexpr size_t kLanes = 8;
  const Schedule s = loadSchedule(keys);
  __m128i previous = load(chain);
  size_t b = 0;
  for (; b + kLanes <= blocks; b += kLanes) {
    __m128i cipher[kLanes];
    __m128i state[kLanes];
    for (size_t i = 0; i < kLanes; ++i) {
      cipher[i] = load(in + 16 * (b + i));
      state[i] = _mm_xor_si128(cipher[i], s.round[kRounds]);
    }
    for (int r = kRounds - 1; r > 0; --r) {
      for (size_t i = 0; i < kLanes; ++i)
        state[i] = _mm_aesdec_si128(state[i], s.round[r]);
    }
    for (size_t i = 0; i < kLanes; ++i) {
      state[i] = _mm_aesdeclast_si128(state[i], s.round[0]);
      store(out + 16 * (b + i), _mm_xor_si128(state[i], i == 0 ? previous : cipher[i - 1]));
    }
    previous = cipher[kLanes - 1];
  }
  for (; b < blocks; ++b) {
    const __m128i cipher = load(in + 16 * b);
    store(out + 16 * b, _mm_xor_si128(decryptState(s, cipher), previous));
    previous = cipher;
  }
  store(chain, previous);
}

}  // namespace pelm::aes_ni

#endif
