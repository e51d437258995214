// Writes the box-open fuzzer's seed inputs into the folder given as the only
// argument, one file per seed.
#include <cstdio>
#include <filesystem>

#include "fuzz_seeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
    return 2;
  }
  pelm::testing::TempFolder folder("pelm-seeds");
  pelm::PelmImpl facade;
  facade.registerAdapter(std::make_shared<pelm::testing::NoteAdapter>());
  facade.init(folder.path());
  std::filesystem::create_directories(argv[1]);
  for (const auto& seed :
       pelm::testing::makeFuzzSeeds(facade, folder.path(), pelm::testing::makeCipher())) {
    pelm::testing::writeBytes(std::string(argv[1]) + "/" + seed.name, seed.input);
  }
  return 0;
}
