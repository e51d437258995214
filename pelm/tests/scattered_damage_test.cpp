#include <gtest/gtest.h>

#include "backend/frame_io_helper.h"
#include "binary_test_support.h"
#include "fake_box.h"
#include "frame_file.h"
#include "note_record.h"
#include "pelm/error.h"

namespace pelm {
namespace {

using testing::FrameFile;

constexpr size_t kMiB = size_t{1} << 20;

// One load of a file image against a budget whose spending the test reads:
// the bytes checksummed.
struct CountedLoad {
  explicit CountedLoad(const FrameFile& file) : window(file.bytes), budget(file.bytes.size()) {}
  ~CountedLoad() { box->close(); }

  LoadResult run(const TypeRegistry& registry, PelmCipher& cipher) {
    return FrameIoHelper::framesFromWindow(window, box->keystore(), registry, cipher, budget);
  }
  std::string error(const TypeRegistry& registry, PelmCipher& cipher) {
    try {
      run(registry, cipher);
    } catch (const PelmError& error) {
      return error.message();
    }
    return "";
  }

  FileWindow window;
  LoadBudget budget;
  std::shared_ptr<testing::FakeBox> box = testing::FakeBox::create("loaded");
};

class ScatteredDamageTest : public ::testing::Test {
 protected:
  FrameFile file(size_t size, size_t frameLength) {
    return testing::fileOfDeletionFrames(size, frameLength, *cipher);
  }

  std::unique_ptr<TypeRegistryImpl> registry = testing::makeRegistry();
  std::shared_ptr<PelmAesCipher> cipher = testing::makeCipher();
};

// A damaged length that points exactly at a later frame's start: the frames
// between, inside the damaged frame's claimed extent, are kept.
TEST_F(ScatteredDamageTest, LengthPointingAtALaterFrameKeepsTheFramesBetween) {
  FrameFile image = file(40 * 45, 45);
  for (size_t skipped : {2u, 5u, 30u}) {
    SCOPED_TRACE(std::to_string(skipped) + " frames claimed");
    FrameFile damaged = image;
    const auto length = static_cast<uint32_t>(45 * skipped);
    for (int b = 0; b < 4; ++b)
      damaged.bytes[damaged.starts[3] + b] = static_cast<uint8_t>(length >> (8 * b));
    CountedLoad load(damaged);
    EXPECT_EQ(load.run(*registry, *cipher).dropped, testing::dropsOfDamagedFrames(damaged, {3}));
  }
}

// A damaged length that points into the middle of a later frame, whose bytes
// there read as a length past the file's end: only the damaged frame is lost.
// Following lengths from the first frame took that for a torn last frame under
// a wrong key and refused the box.
TEST_F(ScatteredDamageTest, LengthPointingIntoAFrameLosesOnlyThatFrame) {
  const FrameFile image = file(2 * kMiB, 45);
  for (size_t frame : {0u, 1u, 1000u}) {
    for (size_t byte : {1u, 2u}) {
      SCOPED_TRACE("frame " + std::to_string(frame) + ", length byte " + std::to_string(byte));
      FrameFile damaged = image;
      damaged.bytes[damaged.starts[frame] + byte] ^= 0x01;
      CountedLoad load(damaged);
      LoadResult result;
      ASSERT_NO_THROW(result = load.run(*registry, *cipher));
      EXPECT_EQ(result.dropped, testing::dropsOfDamagedFrames(damaged, {frame}));
    }
  }
}

struct Damage {
  const char* name;
  size_t size;
  size_t frameLength;
  double damagedShare;
};

class LightDamageTest : public ScatteredDamageTest, public ::testing::WithParamInterface<Damage> {};

// One flipped byte in a few percent of the frames: each damaged frame is
// stepped over, every other frame is loaded, and the load checksums little
// more than the file. Stepping over them offset by offset checksummed long
// frames that the bytes before each next frame seem to start, until the
// budget refused the box.
TEST_P(LightDamageTest, CostsLittleMoreThanTheFile) {
  const Damage& damage = GetParam();
  FrameFile image = file(damage.size, damage.frameLength);
  const auto damaged = testing::flipOneByteInFrames(
      image, static_cast<size_t>(static_cast<double>(image.starts.size()) * damage.damagedShare));
  CountedLoad load(image);
  LoadResult result;
  ASSERT_NO_THROW(result = load.run(*registry, *cipher));
  EXPECT_EQ(result.dropped, testing::dropsOfDamagedFrames(image, damaged));
  EXPECT_LE(load.budget.spent(), 3 * image.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LightDamageTest,
    ::testing::Values(Damage{"OneInAHundredOf16MiBOf45ByteFrames", 16 * kMiB, 45, 0.01},
                      Damage{"FiveInAHundredOf8MiBOf45ByteFrames", 8 * kMiB, 45, 0.05},
                      Damage{"SevenInAThousandOf64MiBOf240ByteFrames", 64 * kMiB, 240, 0.007}),
    [](const auto& info) { return std::string(info.param.name); });

struct WrongKeyFile {
  const char* name;
  size_t size;
  size_t frameLength;
  size_t tornBytes = 0;       // cut off the last frame
  size_t damagedLengths = 0;  // frames whose length field has a flipped byte
};

class WrongKeyTest : public ScatteredDamageTest,
                     public ::testing::WithParamInterface<WrongKeyFile> {};

// Under another key no frame passes its check, whatever the file's size; the
// open names the wrong key after checksumming about the file once, or, when a
// torn tail or damaged lengths break the chain of frames, once the budget is
// spent. Larger
// files ran out of budget first and were said to be damaged.
TEST_P(WrongKeyTest, IsNamedWhateverTheSize) {
  const WrongKeyFile& wrong = GetParam();
  FrameFile image = file(wrong.size, wrong.frameLength);
  for (size_t i = 1; i <= wrong.damagedLengths; ++i)
    image.bytes[image.starts[image.starts.size() * i / (wrong.damagedLengths + 1)] + 1] ^= 0x10;
  image.bytes.resize(image.bytes.size() - wrong.tornBytes);
  CountedLoad load(image);
  EXPECT_EQ(load.error(*registry, *testing::makeCipher(99)), kNoFramePassesItsCheck);
  if (wrong.damagedLengths == 0 && wrong.tornBytes == 0) {
    EXPECT_LE(load.budget.spent(), image.bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WrongKeyTest,
    ::testing::Values(WrongKeyFile{"OneMiBOf45ByteFrames", kMiB, 45},
                      WrongKeyFile{"EightMiBOf240ByteFrames", 8 * kMiB, 240},
                      WrongKeyFile{"EightMiBOf45ByteFramesTornAtTheEnd", 8 * kMiB, 45, 20},
                      WrongKeyFile{"SixtyFourMiBOf240ByteFrames", 64 * kMiB, 240},
                      WrongKeyFile{"EightMiBOf45ByteFramesWithDamagedLengths", 8 * kMiB, 45, 0, 3},
                      WrongKeyFile{"SixteenMiBOf240ByteFramesWithADamagedLength", 16 * kMiB, 240, 0,
                                   1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelm
