#pragma once

#include <gtest/gtest.h>

#include <string>

#include "crypto/cpu_features.h"

namespace pelm::testing {

// The two ways the cipher and the checksum can run on this machine.
enum class CodePath { hardware, tables };

inline std::string codePathName(const ::testing::TestParamInfo<CodePath>& info) {
  return info.param == CodePath::hardware ? "Hardware" : "Tables";
}

// A test run once per code path; the hardware run is skipped on a CPU
// without the instructions.
class BothCodePaths : public ::testing::TestWithParam<CodePath> {
 protected:
  void SetUp() override {
    wasEnabled_ = cpu::hardwarePathsEnabled();
    cpu::setHardwarePathsEnabled(true);
    const cpu::Features features = cpu::available();
    if (GetParam() == CodePath::hardware && !(features.aes && features.carrylessMultiply)) {
      cpu::setHardwarePathsEnabled(wasEnabled_);
      GTEST_SKIP() << "no AES or carry-less multiply instructions on this CPU";
    }
    cpu::setHardwarePathsEnabled(GetParam() == CodePath::hardware);
  }
  void TearDown() override { cpu::setHardwarePathsEnabled(wasEnabled_); }

 private:
  bool wasEnabled_ = true;
};

}  // namespace pelm::testing
