#pragma once

namespace pelm::cpu {

// Instruction-set extensions the cipher and the checksum can use, found once
// from the CPU's flags.
struct Features {
  bool aes = false;                // AES-NI
  bool carrylessMultiply = false;  // PCLMULQDQ
};

// What this CPU offers, or nothing at all while the hardware paths are
// switched off.
Features available();

// Test seam: false sends every caller to the portable table code, so that
// both paths run the same tests. On by default.
void setHardwarePathsEnabled(bool enabled);
bool hardwarePathsEnabled();

}  // namespace pelm::cpu
