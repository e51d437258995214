#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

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

// The frames of a box file as the store writes them: a small record, one of
// `largeBytes` bytes, then a few small ones. Made once for each size.
const FrameFile& boxWithALargeRecord(size_t largeBytes) {
  static std::map<size_t, FrameFile> made;
  auto [at, isNew] = made.try_emplace(largeBytes);
  if (isNew) {
    const std::unique_ptr<TypeRegistryImpl> registry = testing::makeRegistry();
    BinaryWriterImpl writer(*registry);
    for (int64_t key = 0; key < 6; ++key) {
      at->second.starts.push_back(writer.toBytes().size());
      const Value value = key == 1 ? Value(ByteList(largeBytes, 0x5A)) : Value(u"small record");
      writer.writeFrame(*Frame::valueFrame(Key{key}, value), *testing::makeCipher());
    }
    at->second.bytes = testing::toVector(writer.toBytes());
  }
  return at->second;
}

constexpr size_t kLargeFrame = 1;

// What one load kept, dropped and checksummed.
struct Load {
  std::vector<int64_t> offsetsKept;
  std::vector<DroppedBytes> dropped;
  size_t bytesChecksummed = 0;
  std::string error;
};

Load load(std::span<const uint8_t> image, PelmCipher& cipher) {
  const std::unique_ptr<TypeRegistryImpl> registry = testing::makeRegistry();
  std::shared_ptr<testing::FakeBox> box = testing::FakeBox::create("loaded");
  FileWindow window(image);
  LoadBudget budget(image.size());
  Load result;
  try {
    result.dropped =
        FrameIoHelper::framesFromWindow(window, box->keystore(), *registry, cipher, budget).dropped;
  } catch (const PelmError& error) {
    result.error = error.message();
  }
  for (const FramePtr& frame : box->keystore().frames())
    result.offsetsKept.push_back(frame->offset);
  std::sort(result.offsetsKept.begin(), result.offsetsKept.end());
  result.bytesChecksummed = budget.spent();
  box->close();
  return result;
}

std::vector<int64_t> offsetsOf(const FrameFile& file, std::initializer_list<size_t> frames) {
  std::vector<int64_t> offsets;
  for (size_t frame : frames)
    offsets.push_back(static_cast<int64_t>(file.starts[frame]));
  return offsets;
}

// Recovery around a large record, whatever its size, keeps every whole frame
// and checksums at most three times the file. The resync used to checksum
// every frame that the large record's ciphertext seemed to start, which grew
// with the square of its size until the budget refused the box.
struct LargeRecordTest : ::testing::TestWithParam<size_t> {
  const FrameFile& file = boxWithALargeRecord(GetParam());
  std::shared_ptr<PelmAesCipher> cipher = testing::makeCipher();

  std::vector<uint8_t> bytesUpTo(size_t end) const {
    return {file.bytes.begin(), file.bytes.begin() + static_cast<std::ptrdiff_t>(end)};
  }
  void expectWithinThreeTimesTheFile(const Load& result, size_t fileSize) const {
    EXPECT_EQ(result.error, "");
    EXPECT_LE(result.bytesChecksummed, 3 * fileSize);
  }
};

// As a crash leaves the file: during the next append, or during the large
// record's own.
TEST_P(LargeRecordTest, TornTailIsCutAfterOrInsideTheLargeRecord) {
  struct Tail {
    const char* name;
    std::vector<uint8_t> image;
    size_t tornFrom;
    std::vector<int64_t> kept;
  };
  const size_t largeStart = file.starts[kLargeFrame];
  const size_t largeLength = file.frameEnd(kLargeFrame) - largeStart;
  const auto withBytesOfTheNextFrame = [&](size_t count) {
    return bytesUpTo(file.frameEnd(kLargeFrame) + count);
  };
  const auto cutAt = [&](size_t percent) {
    return bytesUpTo(largeStart + largeLength * percent / 100);
  };
  for (const Tail& tail : std::vector<Tail>{
           {"the first 20 bytes of a further frame", withBytesOfTheNextFrame(20),
            file.frameEnd(kLargeFrame), offsetsOf(file, {0, 1})},
           {"3 stray bytes", withBytesOfTheNextFrame(3), file.frameEnd(kLargeFrame),
            offsetsOf(file, {0, 1})},
           {"the large record cut at 50 %", cutAt(50), largeStart, offsetsOf(file, {0})},
           {"the large record cut at 90 %", cutAt(90), largeStart, offsetsOf(file, {0})},
       }) {
    SCOPED_TRACE(tail.name);
    const Load result = load(tail.image, *cipher);
    expectWithinThreeTimesTheFile(result, tail.image.size());
    EXPECT_EQ(result.offsetsKept, tail.kept);
    EXPECT_EQ(
        result.dropped,
        (std::vector<DroppedBytes>{{DropReason::tornTail, static_cast<int64_t>(tail.tornFrom),
                                    static_cast<int64_t>(tail.image.size() - tail.tornFrom)}}));
  }
}

// Damage at the large record or just after it, good frames after that: only
// the damaged frame is stepped over.
TEST_P(LargeRecordTest, DamageAtOrAfterTheLargeRecordLosesOnlyTheDamagedFrame) {
  struct Damage {
    const char* name;
    size_t frame;
    size_t at;  // from the frame's start
    std::function<uint8_t(uint8_t)> change;
  };
  const size_t next = kLargeFrame + 1;
  for (const Damage& damage : std::vector<Damage>{
           {"the next frame's key kind", next, 4, [](uint8_t) { return uint8_t{7}; }},
           {"the next frame's length past the end", next, 3, [](uint8_t) { return uint8_t{0x40}; }},
           {"one byte of the large record's body", kLargeFrame,
            (file.frameEnd(kLargeFrame) - file.starts[kLargeFrame]) / 2,
            [](uint8_t byte) { return static_cast<uint8_t>(byte ^ 0x21); }},
           {"the large record's length", kLargeFrame, 2,
            [](uint8_t byte) { return static_cast<uint8_t>(byte ^ 0x01); }},
       }) {
    SCOPED_TRACE(damage.name);
    std::vector<uint8_t> image = file.bytes;
    uint8_t& byte = image[file.starts[damage.frame] + damage.at];
    byte = damage.change(byte);
    const Load result = load(image, *cipher);
    expectWithinThreeTimesTheFile(result, image.size());
    std::vector<int64_t> kept;
    for (size_t frame = 0; frame < file.starts.size(); ++frame) {
      if (frame != damage.frame)
        kept.push_back(static_cast<int64_t>(file.starts[frame]));
    }
    EXPECT_EQ(result.offsetsKept, kept);
    EXPECT_EQ(result.dropped, testing::dropsOfDamagedFrames(file, {damage.frame}));
  }
}

// Under another key, a file of that one large record holds a chain of one
// frame to its end, which proves nothing: a resync finds no frame either,
// and the key is named.
TEST_P(LargeRecordTest, WrongKeyIsNamedOnAFileOfOneLargeRecord) {
  const std::vector<uint8_t> alone(
      file.bytes.begin() + static_cast<std::ptrdiff_t>(file.starts[kLargeFrame]),
      file.bytes.begin() + static_cast<std::ptrdiff_t>(file.frameEnd(kLargeFrame)));
  const Load result = load(alone, *testing::makeCipher(99));
  EXPECT_EQ(result.error, kNoFramePassesItsCheck);
  EXPECT_TRUE(result.offsetsKept.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeRecordTest,
                         ::testing::Values(kMiB, 8 * kMiB, 32 * kMiB, 64 * kMiB),
                         [](const auto& info) {
                           return std::to_string(info.param / kMiB) + "MiB";
                         });

// A damaged first length that reads exactly the file's size made a chain of
// that one frame to the end, taken for proof of a wrong key: every record was
// out of reach. A flip of a neighbouring bit always resynced.
TEST(FirstLengthTest, ReadingTheFileSizeLosesOnlyTheFirstFrame) {
  std::shared_ptr<PelmAesCipher> cipher = testing::makeCipher();
  // 45 bytes, then 2^20 bytes of frames.
  FrameFile file = testing::fileOfDeletionFrames(45 * 23301, 45, *cipher);
  const FrameFile last = testing::fileOfDeletionFrames(76, 76, *cipher);
  file.starts.push_back(file.bytes.size());
  file.bytes.insert(file.bytes.end(), last.bytes.begin(), last.bytes.end());
  ASSERT_EQ(file.bytes.size(), kMiB + 45);

  for (int bit : {19, 20, 21}) {
    SCOPED_TRACE("bit " + std::to_string(bit) + " of the first length");
    FrameFile damaged = file;
    damaged.bytes[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    const Load result = load(damaged.bytes, *cipher);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.dropped, testing::dropsOfDamagedFrames(damaged, {0}));
  }
}

TEST(FirstLengthTest, WrongKeyIsNamedOnAFileOfOneSmallFrame) {
  const FrameFile file = testing::fileOfDeletionFrames(45, 45, *testing::makeCipher());
  EXPECT_EQ(load(file.bytes, *testing::makeCipher(99)).error, kNoFramePassesItsCheck);
}

}  // namespace
}  // namespace pelm
