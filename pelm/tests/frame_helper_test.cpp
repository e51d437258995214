/*
 * Exercises FrameHelper::framesFromBytes, which parses an image of frames into a box's Keystore.
 * The fixture writes frames back to back with BinaryWriterImpl under an AES cipher, loads the
 * image into a FakeBox's keystore, and reads values back by key. Loading returns -1 when it reads
 * the whole image, and otherwise the offset of the first frame it could not accept. Frames before
 * that offset stay loaded. The tests cover torn tails, changed bytes, a foreign key, length fields
 * below 8, later frames overriding earlier ones, and records being bound to their box.
 */
#include "box/frame_helper.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "binary/binary_writer_impl.h"
#include "binary_test_support.h"
#include "fake_box.h"
#include "pelm/aes_cipher.h"
#include "pelm/error.h"

namespace pelm {
namespace {

using testing::Bytes;
using testing::FakeBox;
using testing::Record;

// Stores a Record under type id 1 as its single int field n.
class RecordAdapter : public TypeAdapter<Record> {
 public:
  int typeId() const override { return 1; }
  std::shared_ptr<Record> read(BinaryReader& reader) const override {
    return std::make_shared<Record>(static_cast<int>(reader.readInt()));
  }
  void write(BinaryWriter& writer, const Record& record) const override {
    writer.writeInt(record.n);
  }
};

// Builds a 32-byte key whose bytes count up from seed, so seeds 1 and 2 give different keys.
std::array<uint8_t, 32> keyOf(uint8_t seed) {
  std::array<uint8_t, 32> key{};
  for (size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<uint8_t>(seed + i);
  return key;
}

class FrameHelperTest : public ::testing::Test {
 protected:
  // The adapter must be registered before any image holding a Record is written or loaded.
  FrameHelperTest() { registry->registerAdapter(std::make_shared<RecordAdapter>()); }
  void TearDown() override { box->close(); }

  // The frames back to back, as a box file holds them; offsets gets each
  // frame's start.
  Bytes imageOf(const std::vector<FramePtr>& frames, std::vector<size_t>* offsets = nullptr) {
    BinaryWriterImpl writer(*registry);
    for (const FramePtr& frame : frames) {
      // Each offset is taken before its frame is written, so offsets[i] is where frame i starts.
      if (offsets)
        offsets->push_back(writer.toBytes().size());
      writer.writeFrame(*frame, cipher);
    }
    return testing::toVector(writer.toBytes());
  }
  int64_t load(const Bytes& image) {
    return FrameHelper::framesFromBytes(image, keystore, *registry, cipher);
  }
  std::optional<Value> valueOf(const Key& key) {
    FramePtr frame = keystore.get(key);
    // Returns nullopt for an absent key, so a missing key is not confused with a stored null
    // value.
    return frame ? std::optional<Value>(frame->value) : std::nullopt;
  }

  std::unique_ptr<TypeRegistryImpl> registry = testing::makeRegistry();
  PelmAesCipher cipher{keyOf(1)};
  std::shared_ptr<FakeBox> box = FakeBox::create("records");
  // Binds to the box's keystore. This depends on box being declared, and so built, before this
  // member.
  Keystore& keystore = box->keystore();
  const std::vector<FramePtr> threeFrames = {
      Frame::valueFrame(int64_t{0}, Value(7)),
      Frame::valueFrame(u"name", Value(u"\u0645\u062A\u0646 text")),
      Frame::valueFrame(int64_t{2}, Value(IntList{1, 2, 3})),
  };
};

TEST_F(FrameHelperTest, AnEmptyImageIsReadWhole) {
  // An empty image counts as read to the end.
  EXPECT_EQ(load({}), -1);
  EXPECT_EQ(keystore.length(), 0u);
}

TEST_F(FrameHelperTest, LoadsEveryFrameWithItsPlaceInTheFile) {
  std::vector<size_t> offsets;
  Bytes image = imageOf(threeFrames, &offsets);
  bool announced = false;
  keystore.notifier().listen([&](const BoxEvent&) { announced = true; });

  EXPECT_EQ(load(image), -1);
  ASSERT_EQ(keystore.length(), 3u);
  EXPECT_EQ(valueOf(int64_t{0}), Value(7));
  EXPECT_EQ(valueOf(u"name"), Value(u"\u0645\u062A\u0646 text"));
  EXPECT_EQ(valueOf(int64_t{2}), Value(IntList{1, 2, 3}));
  EXPECT_EQ(keystore.get(u"name")->offset, static_cast<int64_t>(offsets[1]));
  // A frame's length is the distance to the next frame's start.
  EXPECT_EQ(keystore.get(u"name")->length, static_cast<int64_t>(offsets[2] - offsets[1]));
  // The next automatic key follows the highest integer key loaded. Keys 0 and 2 give 3.
  EXPECT_EQ(keystore.autoIncrement(), 3);
  EXPECT_EQ(keystore.notifier().pendingCount(), 0u);
  keystore.notifier().deliverPending();
  // Loading queues no events, so listeners hear nothing even after pending events are delivered.
  EXPECT_FALSE(announced);
}

TEST_F(FrameHelperTest, StopsAtATornTail) {
  std::vector<size_t> offsets;
  const Bytes image = imageOf(threeFrames, &offsets);
  struct Case {
    const char* name;
    size_t size;
  } cases[] = {
      {"three bytes into the frame", offsets[2] + 3},
      {"length field only", offsets[2] + 4},
      {"last byte missing", image.size() - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keystore.clear();
    // Every cut inside the third frame makes loading stop at that frame's start and keep the first
    // two frames.
    EXPECT_EQ(load(Bytes(image.begin(), image.begin() + c.size)), static_cast<int64_t>(offsets[2]));
    EXPECT_EQ(keystore.length(), 2u);
    EXPECT_FALSE(keystore.containsKey(int64_t{2}));
  }
}

TEST_F(FrameHelperTest, StopsAtAFrameWithAnyByteChanged) {
  std::vector<size_t> offsets;
  const Bytes image = imageOf(threeFrames, &offsets);
  // Covers every byte of the second frame after its length field. Any of the three flips makes
  // loading stop at the second frame and keep only key 0.
  for (size_t at = offsets[1] + 4; at < offsets[2]; ++at) {
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      Bytes damaged = image;
      damaged[at] ^= flip;
      keystore.clear();
      ASSERT_EQ(load(damaged), static_cast<int64_t>(offsets[1])) << "byte " << at;
      ASSERT_EQ(keystore.length(), 1u);
      ASSERT_TRUE(keystore.containsKey(int64_t{0}));
    }
  }
}

TEST_F(FrameHelperTest, FramesOfAnotherKeyFailAtTheFirst) {
  PelmAesCipher otherCipher{keyOf(2)};
  const Bytes image = imageOf(threeFrames);
  // Under another key the very first frame fails, so loading stops at offset 0 with nothing
  // loaded.
  EXPECT_EQ(FrameHelper::framesFromBytes(image, keystore, *registry, otherCipher), 0);
  EXPECT_EQ(keystore.length(), 0u);
}

TEST_F(FrameHelperTest, AFrameLengthBelowEightIsAnInternalError) {
  const Bytes good = imageOf({threeFrames[0]});
  for (uint32_t length = 0; length < 8; ++length) {
    SCOPED_TRACE(length);
    Bytes image = good;
    // Appends a head whose length field is below 8, followed by 9 zero bytes. Loading throws this
    // error instead of stopping at the bad frame.
    Bytes bad = testing::ByteBuilder().u32(length).bytes({0, 0, 0, 0, 0, 0, 0, 0, 0});
    image.insert(image.end(), bad.begin(), bad.end());
    try {
      load(image);
      ADD_FAILURE() << "no error";
    } catch (const PelmError& error) {
      EXPECT_EQ(error.message(),
                "This should not happen. Please report it as an issue so that it can be fixed.");
    }
  }
}

TEST_F(FrameHelperTest, LaterFramesOfAKeyWin) {
  // Key 4 is written and then deleted. Key 5 is written twice.
  load(imageOf({Frame::valueFrame(int64_t{4}, Value(1)), Frame::deletion(int64_t{4}),
                Frame::valueFrame(int64_t{5}, Value(1)), Frame::valueFrame(int64_t{5}, Value(2))}));
  EXPECT_FALSE(keystore.containsKey(int64_t{4}));
  EXPECT_EQ(valueOf(int64_t{5}), Value(2));
  EXPECT_EQ(keystore.deletedEntryCount(), 2);
  // A deleted key is not handed out again.
  EXPECT_EQ(keystore.autoIncrement(), 6);
}

TEST_F(FrameHelperTest, ALoadedRecordIsInItsBox) {
  load(imageOf({Frame::valueFrame(int64_t{3}, Value(std::make_shared<Record>(9)))}));
  auto record = box->getValue(int64_t{3}).object<Record>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->n, 9);
  // Loading binds each record to the box and key it was loaded under.
  EXPECT_EQ(record->box(), box);
  EXPECT_EQ(record->key(), Key(int64_t{3}));
}

}  // namespace
}  // namespace pelm
