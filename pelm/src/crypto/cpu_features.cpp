/*
 * Reads the AES-NI and PCLMULQDQ flags once through CPUID leaf 1 and hands them out through
 * available(), unless a process-wide switch turns the hardware paths off, in which case all-false
 * features come back.
 */
#include "crypto/cpu_features.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace pelm::cpu {
namespace {

Features detect() {
  Features features;
#if defined(__x86_64__) || defined(__i386__)
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  // A zero return means leaf 1 is unsupported, and every feature stays false.
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0) {
    constexpr unsigned int kPclmulqdq = 1u << 1;
    constexpr unsigned int kAesNi = 1u << 25;
    features.aes = (ecx & kAesNi) != 0;
    features.carrylessMultiply = (ecx & kPclmulqdq) != 0;
  }
#endif
  return features;
}

std::atomic<bool> hardwareEnabled{true};

}  // namespace

Features available() {
  // Detection runs once, on the first call.
  static const Features detected = detect();
  if (!hardwareEnabled.load(std::memory_order_relaxed))
    return Features{};
  return detected;
}

void setHardwarePathsEnabled(bool enabled) {
  hardwareEnabled.store(enabled, std::memory_order_relaxed);
}

bool hardwarePathsEnabled() {
  return hardwareEnabled.load(std::memory_order_relaxed);
}

}  // namespace pelm::cpu
