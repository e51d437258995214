/*
 * Pins the bytes of single frames written by BinaryWriterImpl and read back by BinaryReaderImpl
 * under PelmAesCipher. A second fixture then loads whole images through
 * FrameHelper::framesFromBytes into a Keystore that has no box. The tests fix exact frame sizes
 * and the first header bytes, and show the stored CRC is the CRC-32 of the key's SHA-256 digest
 * followed by the frame. They also show that damaged, truncated or foreign-key frames read as null
 * without moving the reader. Frames whose CRC passes but whose contents are impossible, built by
 * sealed, throw instead.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <stdexcept>

#include "binary_test_support.h"
#include "box/frame_helper.h"
#include "pelm/aes_cipher.h"
#include "pelm/crc32.h"
#include "pelm/error.h"

namespace pelm {
namespace {

using testing::ByteBuilder;
using testing::Bytes;
using testing::makeRegistry;
using testing::toVector;

// Builds the key bytes as (first + 7i) mod 256, held as ints, to feed both PelmAesCipher and
// sha256.
std::vector<int> keyOf(int first) {
  std::vector<int> key(32);
  for (int i = 0; i < 32; ++i)
    key[i] = (first + i * 7) & 0xFF;
  return key;
}

// Hashes the key with OpenSSL's one-shot EVP_Digest. A failing call marks the test failed instead
// of aborting it.
Bytes sha256(const std::vector<int>& key) {
  const Bytes keyBytes(key.begin(), key.end());
  Bytes digest(32);
  unsigned int length = 0;
  EXPECT_EQ(
      EVP_Digest(keyBytes.data(), keyBytes.size(), digest.data(), &length, EVP_sha256(), nullptr),
      1);
  return digest;
}

uint32_t loadUint32(const Bytes& bytes, size_t at) {
  // Reads a little-endian uint32. The top byte is widened first so the shift by 24 stays unsigned.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

class FrameTest : public ::testing::Test {
 protected:
  Bytes writeFrames(std::initializer_list<FramePtr> frames,
                    std::vector<size_t>* lengths = nullptr) {
    BinaryWriterImpl writer(*registry_);
    for (const FramePtr& frame : frames) {
      // writeFrame returns the byte count of the frame it just wrote.
      const size_t length = writer.writeFrame(*frame, cipher_);
      if (lengths)
        lengths->push_back(length);
    }
    return toVector(writer.toBytes());
  }
  FramePtr readOne(const Bytes& bytes, PelmCipher& cipher) {
    BinaryReaderImpl reader(bytes, *registry_);
    return reader.readFrame(cipher, 0);
  }
  FramePtr readOne(const Bytes& bytes) { return readOne(bytes, cipher_); }

  // A frame body with a CRC that passes under this test's key.
  Bytes sealed(Bytes body) {
    // The length field counts itself and the 4-byte CRC, hence body size + 8. The CRC is seeded
    // with the key CRC and covers the length and body, then is appended little-endian. This lets
    // tests build frames that pass the check but hold bad contents.
    Bytes bytes = ByteBuilder().u32(static_cast<uint32_t>(body.size() + 8)).append(body);
    const uint32_t crc = Crc32::compute(bytes.data(), bytes.size(), cipher_.calculateKeyCrc());
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    return bytes;
  }

  std::unique_ptr<TypeRegistryImpl> registry_ = makeRegistry();
  std::vector<int> key_ = keyOf(1);
  PelmAesCipher cipher_{key_};
};

TEST_F(FrameTest, DeletionFrameForKey5IsThirteenExactBytes) {
  const Bytes bytes = writeFrames({Frame::deletion(int64_t{5})});
  // A deletion of integer key 5 is the length 13, key kind 0, then key 5 as 4 bytes: 4 + 1 + 4
  // bytes, with the CRC making 13 and no value.
  const Bytes checked = ByteBuilder().u32(13).bytes({0}).u32(5);
  ASSERT_EQ(bytes.size(), 13u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9), checked);
  // The keyed CRC is the plain CRC-32 of the key's digest and the frame.
  Bytes digestThenFrame = sha256(key_);
  digestThenFrame.insert(digestThenFrame.end(), checked.begin(), checked.end());
  // The CRC sits right after the 9 checked bytes.
  EXPECT_EQ(loadUint32(bytes, 9), Crc32::compute(digestThenFrame.data(), digestThenFrame.size()));

  const FramePtr frame = readOne(bytes);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->deleted);
  EXPECT_EQ(frame->key, Key{int64_t{5}});
  EXPECT_TRUE(frame->value.isNull());
  EXPECT_EQ(frame->length, 13);
}

TEST_F(FrameTest, ValueFrameForKey0Holding7IsFortyFiveBytes) {
  std::vector<size_t> lengths;
  const Bytes bytes = writeFrames({Frame::valueFrame(int64_t{0}, Value(7))}, &lengths);
  // 45 is the 13 bytes of an integer-key deletion plus a 16-byte IV and one 16-byte block holding
  // the value 7.
  ASSERT_EQ(bytes.size(), 45u);
  EXPECT_EQ(lengths, std::vector<size_t>{45});
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9),
            ByteBuilder().u32(45).bytes({0}).u32(0).build());

  BinaryReaderImpl reader(bytes, *registry_);
  const FramePtr frame = reader.readFrame(cipher_, 0);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->deleted);
  EXPECT_EQ(frame->key, Key{int64_t{0}});
  EXPECT_EQ(frame->value, Value(7));
  EXPECT_EQ(frame->length, 45);
  EXPECT_EQ(reader.offset(), 45u);
  EXPECT_EQ(reader.availableBytes(), 0u);
}

TEST_F(FrameTest, ValueFrameSizeFollowsThePlaintextLength) {
  // A text of n - 5 ASCII characters takes n bytes as a tagged value.
  for (size_t plaintext : {5u, 15u, 16u, 17u, 31u, 32u, 300u}) {
    const Value text(std::u16string(plaintext - 5, u'a'));
    std::vector<size_t> lengths;
    writeFrames({Frame::valueFrame(int64_t{1}, text)}, &lengths);
    // Padding always adds at least one byte. A 15-byte plaintext takes 1 block (13 + 16 + 16 =
    // 45), while 16 bytes takes 2 blocks (13 + 16 + 32 = 61).
    EXPECT_EQ(lengths[0], 13 + 16 + 16 * (plaintext / 16 + 1)) << plaintext;
  }
}

TEST_F(FrameTest, EmptyTextKey) {
  const Bytes bytes = writeFrames({Frame::deletion(std::u16string())});
  // An empty text key gives the smallest frame: length 4, kind 1, key length byte 0, CRC 4.
  ASSERT_EQ(bytes.size(), 10u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), ByteBuilder().u32(10).bytes({1, 0}).build());
  const FramePtr frame = readOne(bytes);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->key, Key{std::u16string()});
}

TEST_F(FrameTest, BatchReadsBackInOrderWithOffsets) {
  Map record;
  record.set(Value(u"name"), Value(u"مهدی"));
  record.set(Value(u"when"), Value(DateTime{1'700'000'000'000'000, true}));
  std::vector<size_t> lengths;
  // 4294967295 is the largest integer key that fits the 4-byte key field.
  const Bytes image = writeFrames({Frame::valueFrame(int64_t{4294967295}, Value(record)),
                                   Frame::deletion(std::u16string(u"k\u00ff")),
                                   Frame::valueFrame(std::u16string(u"t"), Value(ByteList{9}))},
                                  &lengths);
  ASSERT_EQ(lengths.size(), 3u);
  EXPECT_EQ(image.size(), lengths[0] + lengths[1] + lengths[2]);

  BinaryReaderImpl reader(image, *registry_);
  std::vector<FramePtr> frames;
  // Reads frames until the image is used up, passing each frame's start as its offset. The frame
  // must record that same offset.
  while (reader.availableBytes() > 0) {
    const int64_t offset = static_cast<int64_t>(reader.offset());
    FramePtr frame = reader.readFrame(cipher_, offset);
    ASSERT_TRUE(frame) << offset;
    EXPECT_EQ(frame->offset, offset);
    frames.push_back(frame);
  }
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0]->key, Key{int64_t{4294967295}});
  EXPECT_EQ(frames[0]->value, Value(record));
  EXPECT_TRUE(frames[1]->deleted);
  EXPECT_EQ(frames[1]->key, Key{std::u16string(u"k\u00ff")});
  EXPECT_EQ(frames[2]->value, Value(ByteList{9}));
  EXPECT_EQ(frames[2]->offset, static_cast<int64_t>(lengths[0] + lengths[1]));
  EXPECT_EQ(frames[2]->length, static_cast<int64_t>(lengths[2]));
}

TEST_F(FrameTest, AnyChangedByteAfterTheLengthFailsTheCheck) {
  for (const FramePtr& original :
       {Frame::valueFrame(int64_t{3}, Value(u"سلام")), Frame::deletion(int64_t{3})}) {
    const Bytes bytes = writeFrames({original});
    // Starts after the length field. Every flip there must make readFrame return null and leave
    // the reader at offset 0.
    for (size_t at = 4; at < bytes.size(); ++at) {
      for (uint8_t flip : {0x01, 0x80, 0xFF}) {
        Bytes damaged = bytes;
        damaged[at] ^= flip;
        BinaryReaderImpl reader(damaged, *registry_);
        EXPECT_EQ(reader.readFrame(cipher_, 0), nullptr) << at;
        EXPECT_EQ(reader.offset(), 0u);
      }
    }
  }
}

TEST_F(FrameTest, FrameUnderAnotherKeyFailsTheCheck) {
  const Bytes bytes = writeFrames({Frame::valueFrame(int64_t{0}, Value(7))});
  PelmAesCipher other(keyOf(2));
  // Another key gives another key CRC, so the check fails and the result is null.
  EXPECT_EQ(readOne(bytes, other), nullptr);
}

TEST_F(FrameTest, TruncatedFrameIsNotRead) {
  const Bytes bytes = writeFrames({Frame::valueFrame(int64_t{0}, Value(7))});
  // Every shorter prefix reads as null, the empty prefix included.
  for (size_t length = 0; length < bytes.size(); ++length) {
    const Bytes prefix(bytes.begin(), bytes.begin() + length);
    EXPECT_EQ(readOne(prefix), nullptr) << length;
  }
}

TEST_F(FrameTest, LengthBelowEightIsAnInternalError) {
  for (uint32_t length = 0; length < 8; ++length) {
    // A length below 8 throws PelmError rather than reading as null.
    const Bytes bytes = ByteBuilder().u32(length).bytes({0, 0, 0, 0, 0, 0, 0, 0, 0});
    try {
      readOne(bytes);
      ADD_FAILURE() << length;
    } catch (const PelmError& e) {
      EXPECT_NE(e.message().find("should not happen"), std::string::npos);
    }
  }
}

TEST_F(FrameTest, DamageBehindAGoodCheckRaises) {
  try {
    // Key kind 2 behind a valid CRC is refused with this message.
    readOne(sealed(ByteBuilder().bytes({2}).u32(5)));
    ADD_FAILURE();
  } catch (const PelmError& e) {
    EXPECT_EQ(e.message(), "Unsupported key type. Frame might be corrupted.");
  }
  // A frame of length 8 has no room for a key.
  EXPECT_THROW(readOne(sealed({})), std::out_of_range);
  // An encrypted part that is not an IV and whole blocks.
  for (size_t size : {1u, 16u, 31u, 33u})
    EXPECT_THROW(readOne(sealed(ByteBuilder().bytes({0}).u32(1).append(Bytes(size, 0)))),
                 std::invalid_argument)
        << size;
}

TEST_F(FrameTest, ValueOfUnknownKindIsRefused) {
  TypeRegistryImpl empty;
  BinaryWriterImpl writer(empty);
  Frame frame = *Frame::valueFrame(int64_t{0}, Value(BigInt()));
  // A writer on an empty registry cannot write this value and throws PelmError.
  EXPECT_THROW(writer.writeFrame(frame, cipher_), PelmError);
}

}  // namespace
}  // namespace pelm

namespace pelm {
namespace {

// Reuses FrameTest's writer and cipher but loads whole images into a standalone keystore.
class FramesFromBytesTest : public FrameTest {
 protected:
  int64_t load(const Bytes& image, PelmCipher& cipher) {
    return FrameHelper::framesFromBytes(image, keystore_, *registry_, cipher);
  }
  int64_t load(const Bytes& image) { return load(image, cipher_); }

  // An empty weak_ptr means the loaded values belong to no box.
  Keystore keystore_{std::weak_ptr<BoxBase>()};
};

TEST_F(FramesFromBytesTest, EmptyImage) {
  EXPECT_EQ(load({}), -1);
  EXPECT_EQ(keystore_.length(), 0u);
}

TEST_F(FramesFromBytesTest, LaterFramesOfAKeyWin) {
  const Bytes image = writeFrames(
      {Frame::valueFrame(int64_t{1}, Value(u"old")), Frame::valueFrame(int64_t{2}, Value(2)),
       Frame::valueFrame(int64_t{1}, Value(u"new")), Frame::deletion(int64_t{2})});
  // The later value for key 1 replaces the earlier one, and the deletion removes key 2.
  EXPECT_EQ(load(image), -1);
  ASSERT_EQ(keystore_.length(), 1u);
  EXPECT_EQ(keystore_.get(int64_t{1})->value, Value(u"new"));
  EXPECT_FALSE(keystore_.containsKey(int64_t{2}));
}

TEST_F(FramesFromBytesTest, StopsAtTheFirstFrameThatFailsItsCheck) {
  std::vector<size_t> lengths;
  const Bytes image = writeFrames(
      {Frame::valueFrame(int64_t{0}, Value(7)), Frame::valueFrame(int64_t{1}, Value(8))}, &lengths);
  const auto second = static_cast<int64_t>(lengths[0]);

  // Ends 3 bytes into the second frame.
  EXPECT_EQ(load(Bytes(image.begin(), image.begin() + second + 3)), second);
  EXPECT_EQ(keystore_.length(), 1u);
  EXPECT_TRUE(keystore_.containsKey(int64_t{0}));

  // The last frame's length points past the end.
  EXPECT_EQ(load(Bytes(image.begin(), image.end() - 1)), second);

  // Any single changed byte of the second frame after its length field.
  for (size_t at = lengths[0] + 4; at < image.size(); ++at) {
    Bytes damaged = image;
    damaged[at] ^= 0x10;
    EXPECT_EQ(load(damaged), second) << at;
  }
}

TEST_F(FramesFromBytesTest, AnotherKeyReadsNothing) {
  const Bytes image = writeFrames({Frame::valueFrame(int64_t{0}, Value(7))});
  PelmAesCipher other(keyOf(9));
  // The first frame fails under the other key, so loading stops at 0.
  EXPECT_EQ(load(image, other), 0);
  EXPECT_EQ(keystore_.length(), 0u);
}

TEST_F(FramesFromBytesTest, ShortLengthFieldLeavesAsAnError) {
  const Bytes image =
      ByteBuilder().append(writeFrames({Frame::valueFrame(int64_t{0}, Value(7))})).u32(7).u32(0);
  EXPECT_THROW(load(image), PelmError);
  // The exception does not undo the frame already loaded.
  EXPECT_TRUE(keystore_.containsKey(int64_t{0}));
}

}  // namespace
}  // namespace pelm
