#pragma once

#include <cstddef>
#include <cstdint>

#include "crypto/aes_engine.h"

#if defined(__x86_64__) || defined(__i386__)
#define PELM_HAS_AES_NI_CODE 1
#else
#define PELM_HAS_AES_NI_CODE 0
#endif

#if PELM_HAS_AES_NI_CODE
// AES-256 on the CPU's AES instructions. Callers check cpu::available().aes
// first. Round keys are those of AesEngine: their words hold the first byte in
// the low 8 bits, so in memory they are the standard round key bytes.
namespace pelm::aes_ni {

AesEngine::RoundKeys expandKey(const uint8_t* key);
// The equivalent inverse cipher's keys: rounds 1 to 13 through InvMixColumns.
AesEngine::RoundKeys decryptionKeys(const AesEngine::RoundKeys& encryptionKeys);

void encryptBlock(const AesEngine::RoundKeys& keys, const uint8_t* in, uint8_t* out);
void decryptBlock(const AesEngine::RoundKeys& keys, const uint8_t* in, uint8_t* out);

// CBC over whole blocks, chain holding the IV (or the last ciphertext block)
// on entry and the last ciphertext block on return. out is in itself or apart
// from it.
void cbcEncrypt(const AesEngine::RoundKeys& keys, uint8_t* chain, const uint8_t* in, size_t blocks,
                uint8_t* out);
void cbcDecrypt(const AesEngine::RoundKeys& keys, uint8_t* chain, const uint8_t* in, size_t blocks,
                uint8_t* out);

}  // namespace pelm::aes_ni
#endif
