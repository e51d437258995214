// Runs the store tests on the CPU's AES and carry-less multiply instructions,
// or with PELM_TEST_TABLE_CODE=1 on the portable table code alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "crypto/cpu_features.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* tableCode = std::getenv("PELM_TEST_TABLE_CODE");
      tableCode && std::strcmp(tableCode, "1") == 0)
    pelm::cpu::setHardwarePathsEnabled(false);
  return RUN_ALL_TESTS();
}
