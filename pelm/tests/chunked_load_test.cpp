#include <gtest/gtest.h>

#include <random>

#include "backend/frame_io_helper.h"
#include "binary_test_support.h"
#include "box/keystore.h"
#include "hostile_image.h"
#include "load_outcome.h"
#include "pelm/aes_cipher.h"
#include "pelm/error.h"

namespace pelm {
namespace {

using testing::Bytes;
using testing::kWholeImage;
using testing::LoadOutcome;
using testing::MemoryFile;

// Tiny chunks make every frame span several of them.
const std::vector<size_t> kChunkSizes = {1, 7, 64, FrameIoHelper::kDefaultReadChunkSize};

// One load through a window over a file in memory, whose work the test
// then reads.
struct WindowedLoad {
  WindowedLoad(const Bytes& image, size_t chunkSize)
      : file(image), window(file, chunkSize), budget(image.size()) {}
  LoadResult run(const TypeRegistry& registry, PelmCipher& cipher) {
    return FrameIoHelper::framesFromWindow(window, keystore, registry, cipher, budget);
  }

  MemoryFile file;
  FileWindow window;
  Keystore keystore{std::weak_ptr<BoxBase>()};
  LoadBudget budget;
};

class ChunkedLoadTest : public ::testing::Test {
 protected:
  ChunkedLoadTest() {
    BinaryWriterImpl writer(*registry);
    for (const FramePtr& frame : {
             Frame::valueFrame(int64_t{0}, Value(7)),
             Frame::valueFrame(u"name", Value(u"\u0645\u062A\u0646 text")),
             // Longer than the tiny chunks many times over.
             Frame::valueFrame(int64_t{1}, Value(std::u16string(150, u'\u0633'))),
             Frame::deletion(int64_t{0}),
             Frame::valueFrame(int64_t{2}, Value(IntList{1, 2, 3})),
             Frame::valueFrame(int64_t{3}, Value(u"tail")),
         }) {
      frameStarts.push_back(writer.toBytes().size());
      writer.writeFrame(*frame, cipher);
    }
    image = testing::toVector(writer.toBytes());
  }

  LoadOutcome load(const Bytes& bytes, size_t chunkSize, PelmCipher& withCipher) {
    return testing::loadOutcome(bytes, chunkSize, *registry, withCipher);
  }
  LoadOutcome load(const Bytes& bytes, size_t chunkSize) { return load(bytes, chunkSize, cipher); }

  void expectEveryChunkSizeLoadsAsWhole(const Bytes& bytes) {
    expectEveryChunkSizeLoadsAsWhole(bytes, cipher);
  }
  void expectEveryChunkSizeLoadsAsWhole(const Bytes& bytes, PelmCipher& withCipher) {
    const LoadOutcome whole = load(bytes, kWholeImage, withCipher);
    for (size_t chunkSize : kChunkSizes)
      EXPECT_EQ(load(bytes, chunkSize, withCipher), whole) << "chunks of " << chunkSize;
  }

  std::unique_ptr<TypeRegistryImpl> registry = testing::makeRegistry();
  PelmAesCipher cipher{std::vector<int>(32, 5)};
  std::vector<size_t> frameStarts;
  Bytes image;
};

TEST_F(ChunkedLoadTest, WholeFileLoadsAlike) {
  const LoadOutcome whole = load(image, kWholeImage);
  EXPECT_EQ(whole.frames.size(), 4u);
  EXPECT_TRUE(whole.dropped.empty());
  expectEveryChunkSizeLoadsAsWhole(image);
}

TEST_F(ChunkedLoadTest, EveryCutLoadsAlike) {
  for (size_t cut = 0; cut < image.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    expectEveryChunkSizeLoadsAsWhole(Bytes(image.begin(), image.begin() + cut));
  }
}

// Damage anywhere: in a length field (claiming more than the file holds,
// or too little), a key, a ciphertext or a checksum; with good frames after
// it to resync to, or none.
TEST_F(ChunkedLoadTest, EveryDamagedByteLoadsAlike) {
  for (size_t at = 0; at < image.size(); ++at) {
    SCOPED_TRACE("damage at " + std::to_string(at));
    Bytes damaged = image;
    damaged[at] ^= 0xFF;
    expectEveryChunkSizeLoadsAsWhole(damaged);
  }
}

TEST_F(ChunkedLoadTest, PlantedLengthsLoadAlike) {
  for (size_t start : frameStarts) {
    const auto rest = static_cast<uint32_t>(image.size() - start);
    for (uint32_t length : {0u, 7u, 8u, 10u, 13u, rest - 1, rest, rest + 1, 0xFFFFFFFFu}) {
      SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(start));
      Bytes planted = image;
      for (int b = 0; b < 4; ++b)
        planted[start + b] = static_cast<uint8_t>(length >> (8 * b));
      expectEveryChunkSizeLoadsAsWhole(planted);
    }
  }
}

// Junk before, between and after the frames, and two damaged frames in a row.
TEST_F(ChunkedLoadTest, JunkAndRunsOfDamageLoadAlike) {
  const Bytes junk = {0x13, 0, 0, 0, 0x01, 0x00, 0xAA, 0xBB, 0xCC};
  for (size_t start : frameStarts) {
    Bytes withJunk = image;
    withJunk.insert(withJunk.begin() + static_cast<std::ptrdiff_t>(start), junk.begin(),
                    junk.end());
    expectEveryChunkSizeLoadsAsWhole(withJunk);
  }
  Bytes withJunk = image;
  withJunk.insert(withJunk.end(), junk.begin(), junk.end());
  expectEveryChunkSizeLoadsAsWhole(withJunk);

  Bytes twoDamaged = image;
  twoDamaged[frameStarts[1] + 6] ^= 1;
  twoDamaged[frameStarts[2] + 6] ^= 1;
  expectEveryChunkSizeLoadsAsWhole(twoDamaged);
}

TEST_F(ChunkedLoadTest, AnotherKeyFailsAlikeAtEveryCut) {
  PelmAesCipher other{std::vector<int>(32, 6)};
  EXPECT_NE(load(image, kWholeImage, other).error, "");
  for (size_t cut = 0; cut < image.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    expectEveryChunkSizeLoadsAsWhole(Bytes(image.begin(), image.begin() + cut), other);
  }
}

// Frames that pass their check around hostile plaintexts reach the value
// decoder, whose errors leave the load.
TEST_F(ChunkedLoadTest, FramesAroundHostilePlaintextsLoadAlike) {
  std::mt19937 random(13);
  for (int i = 0; i < 200; ++i) {
    Bytes input(random() % 300);
    for (uint8_t& byte : input)
      byte = static_cast<uint8_t>(random());
    expectEveryChunkSizeLoadsAsWhole(testing::framedImage(input, cipher));
  }
}

// The point of the chunks: a good file is read once, front to back, and no
// read is longer than a chunk or the frame that needs it.
TEST_F(ChunkedLoadTest, GoodFileIsReadOnceInBoundedReads) {
  size_t longestFrame = 0;
  for (size_t i = 0; i < frameStarts.size(); ++i) {
    const size_t end = i + 1 < frameStarts.size() ? frameStarts[i + 1] : image.size();
    longestFrame = std::max(longestFrame, end - frameStarts[i]);
  }
  ASSERT_GT(longestFrame, 64u);
  for (size_t chunkSize : kChunkSizes) {
    SCOPED_TRACE("chunks of " + std::to_string(chunkSize));
    WindowedLoad load(image, chunkSize);
    EXPECT_TRUE(load.run(*registry, cipher).dropped.empty());
    for (size_t read : load.file.reads())
      EXPECT_LE(read, std::max(chunkSize, longestFrame));
    EXPECT_EQ(load.file.bytesRead(), image.size());
    EXPECT_EQ(load.budget.spent(), image.size());  // each frame checked once
    EXPECT_LE(load.window.bytesMoved(), image.size());
  }
}

// Length fields planted after the frames, each of a frame three quarters of
// the file long: checksumming every one would cost the square of the file's
// size. The load stops at its budget, alike in every chunk size, having read
// each byte once and moved fewer bytes than the file holds (sliding over the
// planted frames once moved the whole held frame at each one).
TEST_F(ChunkedLoadTest, PlantedLengthsStopAtTheBudgetAfterLinearWork) {
  const Bytes planted = testing::withPlantedLengths(image, 256 * 1024, 16 * 1024);
  EXPECT_NE(load(planted, kWholeImage).error.find(kLoadTooCostly), std::string::npos);
  expectEveryChunkSizeLoadsAsWhole(planted);
  for (size_t chunkSize : kChunkSizes) {
    SCOPED_TRACE("chunks of " + std::to_string(chunkSize));
    WindowedLoad load(planted, chunkSize);
    EXPECT_THROW(load.run(*registry, cipher), PelmError);
    EXPECT_LE(load.budget.spent(), load.budget.limit() + planted.size());
    EXPECT_EQ(load.window.bytesRead(), load.file.bytesRead());
    EXPECT_LE(load.file.bytesRead(), planted.size());
    EXPECT_LE(load.window.bytesMoved(), planted.size());
  }
}

}  // namespace
}  // namespace pelm
