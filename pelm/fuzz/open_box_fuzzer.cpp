// Feeds hostile box files to the open path. The first input byte chooses
// between the raw image and frames that pass their check around the rest
// of the input; every error other than the store's own is a finding.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "hostile_image.h"

namespace {

struct FuzzStore {
  FuzzStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelm-fuzz-XXXXXX").string();
    home = ::mkdtemp(pattern.data());
    facade.registerAdapter(std::make_shared<pelm::testing::NoteAdapter>());
    facade.init(home);
  }
  ~FuzzStore() {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }

  std::string home;
  pelm::PelmImpl facade;
  std::shared_ptr<pelm::PelmCipher> cipher = pelm::testing::makeCipher();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzStore store;
  if (size == 0)
    return 0;
  std::span<const uint8_t> input(data + 1, size - 1);
  std::vector<uint8_t> image = data[0] & 1 ? pelm::testing::framedImage(input, *store.cipher)
                                           : std::vector<uint8_t>(input.begin(), input.end());
  pelm::testing::openImage(store.facade, store.home, image, store.cipher);
  return 0;
}
