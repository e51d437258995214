#include <gtest/gtest.h>

#include <random>

#include "backend/frame_io_helper.h"
#include "binary_test_support.h"
#include "fuzz_seeds.h"
#include "hostile_image.h"
#include "load_outcome.h"
#include "store_test_support.h"

namespace pelm {
namespace {

using testing::Note;

class HostileBoxFileTest : public testing::StoreTest {
 protected:
  HostileBoxFileTest() { std::filesystem::create_directories(home); }

  std::vector<uint8_t> randomBytes(size_t length) {
    std::vector<uint8_t> bytes(length);
    for (uint8_t& byte : bytes)
      byte = static_cast<uint8_t>(random());
    return bytes;
  }
  size_t below(size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(random); }

  // One to four flipped bytes, cuts, insertions of junk or planted length
  // fields.
  std::vector<uint8_t> mutated(std::vector<uint8_t> image) {
    for (size_t n = 1 + below(4); n > 0; --n) {
      switch (below(4)) {
        case 0:
          image[below(image.size())] ^= static_cast<uint8_t>(1 + below(255));
          break;
        case 1:
          image.resize(below(image.size()) + 1);
          break;
        case 2: {
          auto at = image.begin() + static_cast<std::ptrdiff_t>(below(image.size()));
          std::vector<uint8_t> junk = randomBytes(1 + below(40));
          image.insert(at, junk.begin(), junk.end());
          break;
        }
        default: {  // a length field at any position
          if (image.size() < 5)
            break;
          size_t at = below(image.size() - 4);
          uint32_t length = static_cast<uint32_t>(random());
          for (int b = 0; b < 4; ++b)
            image[at + b] = static_cast<uint8_t>(length >> (8 * b));
        }
      }
    }
    return image;
  }

  // Opening must either work or raise one of the store's errors.
  void open(const std::vector<uint8_t>& image) {
    ::testing::internal::CaptureStdout();
    testing::openImage(*facade, home, image, cipher);
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(facade->isBoxOpen("hostile"));
    EXPECT_FALSE(testing::fileExists(home + "/hostile.lock"));
  }

  std::mt19937 random{1216};
};

TEST_F(HostileBoxFileTest, RandomBytes) {
  for (int i = 0; i < 200; ++i)
    open(randomBytes(below(600)));
}

TEST_F(HostileBoxFileTest, FramesThatPassTheirCheckAroundRandomPlaintexts) {
  for (int i = 0; i < 300; ++i)
    open(testing::framedImage(randomBytes(below(400)), *cipher));
}

TEST_F(HostileBoxFileTest, MutatedValidFiles) {
  writeNotes(20);
  const std::vector<uint8_t> valid = testing::readBytes(boxFile());
  for (int i = 0; i < 200; ++i)
    open(mutated(valid));
}

// The fuzzer's seeds: real box files, long frames and maps with many
// entries. Each opens as it is, and mutated.
TEST_F(HostileBoxFileTest, FuzzSeedsAndTheirMutations) {
  for (const auto& seed : testing::makeFuzzSeeds(*facade, home, cipher)) {
    SCOPED_TRACE(seed.name);
    const std::vector<uint8_t> image = testing::imageOfFuzzInput(seed.input, *cipher);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(testing::openImage(*facade, home, image, cipher), seed.opens);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    if (!seed.opens) {
      EXPECT_NE(testing::loadOutcome(image, testing::kWholeImage, *facade, *cipher)
                    .error.find(kLoadTooCostly),
                std::string::npos);
    }
    for (int i = 0; i < 20; ++i)
      open(mutated(image));
  }
}

// Length fields planted after the records make a resync that checksums every
// planted frame cost the square of the file's size. The open stops at its
// budget instead and cuts nothing, moves nothing and keeps the compaction
// file.
TEST_F(HostileBoxFileTest, PlantedLengthsFailTheOpenAndChangeNothing) {
  writeNotes(3);
  testing::writeBytes(
      boxFile(), testing::withPlantedLengths(testing::readBytes(boxFile()), 256 * 1024, 8 * 1024));
  testing::writeBytes(home + "/notes.pelmc", {1, 2, 3});
  expectOpenRefused(kLoadTooCostly, testing::folderContents(home));
}

// A frame of map keys aimed at one run of slots, or of maps nested as keys,
// opens with at most twice the map work of a frame of a plain map of the same
// size.
TEST_F(HostileBoxFileTest, FramesOfHostileMapKeysOpenInTheWorkOfAPlainMap) {
  struct Case {
    const char* name;
    testing::Bytes map;
    testing::Bytes plainMap;
  };
  for (const Case& c : std::vector<Case>{
           {"integer keys spaced by 2^32", testing::intKeyMap(6000, int64_t{1} << 32),
            testing::intKeyMap(6000, 1)},
           {"254 maps nested as keys over a list", testing::nestedMapKeys(254, 60000),
            testing::nestedMapKeys(1, 60000)},
       }) {
    SCOPED_TRACE(c.name);
    auto workOfOpening = [&](const testing::Bytes& value) {
      const std::vector<uint8_t> image =
          testing::framedImage(testing::framedRecord(0, 1, value), *cipher);
      bool opened = false;
      const uint64_t work =
          testing::mapWorkOf([&] { opened = testing::openImage(*facade, home, image, cipher); });
      EXPECT_TRUE(opened);
      return work;
    };
    EXPECT_LE(workOfOpening(c.map), 2 * workOfOpening(c.plainMap));
  }
}

}  // namespace
}  // namespace pelm
