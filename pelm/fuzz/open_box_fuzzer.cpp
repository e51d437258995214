// Feeds hostile box files to the open path. The first input byte chooses
// between the raw image and frames that pass their check around the rest
// of the input; every error other than the store's own is a finding, and so
// is a load in chunks that differs from the load of the whole image. The
// open reads the file in chunks whose size the input's length picks. Seed it
// with the inputs of make_fuzz_seeds. PELM_TEST_TABLE_CODE=1 runs it on the
// portable table code.
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "crypto/cpu_features.h"
#include "hostile_image.h"
#include "load_outcome.h"
#include "pelm/builtin_adapters.h"
#include "temp_folder.h"

namespace {

struct FuzzStore {
  FuzzStore() {
    facade.registerAdapter(std::make_shared<pelm::testing::NoteAdapter>());
    facade.init(folder.path());
    pelm::registerBuiltinAdapters(registry);
    registry.registerAdapter(std::make_shared<pelm::testing::NoteAdapter>());
  }

  pelm::testing::TempFolder folder{"pelm-fuzz"};
  const std::string& home = folder.path();
  pelm::PelmImpl facade;
  std::shared_ptr<pelm::PelmCipher> cipher = pelm::testing::makeCipher();
  // The facade's adapters, for loading images without a box.
  pelm::TypeRegistryImpl registry;
};

constexpr std::array<size_t, 4> kReadChunkSizes = {pelm::FrameIoHelper::kDefaultReadChunkSize, 1, 7,
                                                   64};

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
  const std::vector<uint8_t> image = pelm::testing::imageOfFuzzInput({data, size}, *store.cipher);
  const size_t chunkSize = kReadChunkSizes[size % kReadChunkSizes.size()];
  using pelm::testing::loadOutcome;
  if (loadOutcome(image, chunkSize, store.registry, *store.cipher) !=
      loadOutcome(image, pelm::testing::kWholeImage, store.registry, *store.cipher))
    std::abort();
  pelm::FrameIoHelper::setReadChunkSize(chunkSize);
  pelm::testing::openImage(store.facade, store.home, image, store.cipher);
  return 0;
}
