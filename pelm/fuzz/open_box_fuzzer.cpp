// Feeds hostile box files to the open path. The first input byte chooses
// between the raw image and frames that pass their check around the rest
// of the input; every error other than the store's own is a finding. Seed it
// with the inputs of make_fuzz_seeds. PELM_TEST_TABLE_CODE=1 runs it on the
// portable table code.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "crypto/cpu_features.h"
#include "hostile_image.h"
#include "temp_folder.h"

namespace {

struct FuzzStore {
  FuzzStore() {
    facade.registerAdapter(std::make_shared<pelm::testing::NoteAdapter>());
    facade.init(folder.path());
  }

  pelm::testing::TempFolder folder{"pelm-fuzz"};
  const std::string& home = folder.path();
  pelm::PelmImpl facade;
  std::shared_ptr<pelm::PelmCipher> cipher = pelm::testing::makeCipher();
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* tableCode = std::getenv("PELM_TEST_TABLE_CODE");
      tableCode && std::strcmp(tableCode, "1") == 0)
    pelm::cpu::setHardwarePathsEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzStore store;
  if (size == 0)
    return 0;
  pelm::testing::openImage(store.facade, store.home,
                           pelm::testing::imageOfFuzzInput({data, size}, *store.cipher),
                           store.cipher);
  return 0;
}
