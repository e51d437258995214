/*
 * Checks how BinaryWriterImpl turns values, keys and strings into bytes, mostly by encoding a
 * Value with the encode helper and comparing the result to an image built with ByteBuilder. Each
 * expected image starts with the tag byte for the value's kind, followed by its payload. Other
 * tests cover refusals: unregistered types and keys or lengths too large for their fields raise
 * PelmError, and out-of-range date-times raise std::out_of_range. Two tests read bufferSize to pin
 * down when the writer's buffer grows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "binary/binary_writer_impl.h"
#include "binary_test_support.h"
#include "pelm/error.h"

namespace pelm {
namespace {

using testing::ByteBuilder;
using testing::Bytes;
using testing::encode;
using testing::makeRegistry;
using testing::toVector;

// One table row: a label shown on failure, the value, and the full expected bytes with the tag
// included.
struct EncodingCase {
  const char* name;
  Value value;
  Bytes expected;
};

TEST(BinaryWriterTest, WritesEachKindWithItsTagAndPayload) {
  auto registry = makeRegistry();
  // Integers are written as doubles under tag 1, so (2^53)+1 comes out as 9007199254740992.0,
  // which is 2^53. Text lengths count UTF-8 bytes: four Persian letters take 8, one emoji 4, and a
  // lone surrogate becomes the three bytes EF BF BD.
  const EncodingCase cases[] = {
      {"null", Value(), ByteBuilder().bytes({0})},
      {"integer", Value(7), ByteBuilder().bytes({1}).f64(7.0)},
      {"negative integer", Value(-7), ByteBuilder().bytes({1}).f64(-7.0)},
      {"integer beyond 2^53", Value(int64_t{(1LL << 53) + 1}),
       ByteBuilder().bytes({1}).f64(9007199254740992.0)},
      {"double", Value(1.5), ByteBuilder().bytes({2}).f64(1.5)},
      {"true", Value(true), ByteBuilder().bytes({3, 1})},
      {"false", Value(false), ByteBuilder().bytes({3, 0})},
      {"ascii text", Value(u"ab"), ByteBuilder().bytes({4}).u32(2).text("ab")},
      {"persian text", Value(u"سلام"),
       ByteBuilder().bytes({4}).u32(8).bytes({0xD8, 0xB3, 0xD9, 0x84, 0xD8, 0xA7, 0xD9, 0x85})},
      {"text outside the BMP", Value(u"\U0001F600"),
       ByteBuilder().bytes({4}).u32(4).bytes({0xF0, 0x9F, 0x98, 0x80})},
      {"lone surrogate", Value(std::u16string(1, char16_t{0xD800})),
       ByteBuilder().bytes({4}).u32(3).bytes({0xEF, 0xBF, 0xBD})},
      {"byte list", Value(ByteList{1, 2}), ByteBuilder().bytes({5}).u32(2).bytes({1, 2})},
      {"list of integers", Value(IntList{1, 2}), ByteBuilder().bytes({6}).u32(2).f64(1).f64(2)},
      {"list of doubles", Value(DoubleList{0.5}), ByteBuilder().bytes({7}).u32(1).f64(0.5)},
      {"list of booleans", Value(BoolList{true, false}),
       ByteBuilder().bytes({8}).u32(2).bytes({1, 0})},
      {"list of texts", Value(StringList{u"a", u""}),
       ByteBuilder().bytes({9}).u32(2).u32(1).text("a").u32(0)},
      {"generic list of integers", Value(List{Value(1), Value(2)}),
       ByteBuilder().bytes({10}).u32(2).bytes({1}).f64(1).bytes({1}).f64(2)},
      {"generic list holding a null", Value(List{Value(1), Value()}),
       ByteBuilder().bytes({10}).u32(2).bytes({1}).f64(1).bytes({0})},
      {"empty generic list", Value(List{}), ByteBuilder().bytes({10}).u32(0)},
      {"map", Value([] {
         // A map is tag 11, a four-byte entry count, then each key and value as a full tagged
         // value, in the order set here: text key "k" then 1, integer key 2 then null.
         Map map;
         map.set(Value(u"k"), Value(1));
         map.set(Value(2), Value());
         return map;
       }()),
       ByteBuilder()
           .bytes({11})
           .u32(2)
           .bytes({4})
           .u32(1)
           .text("k")
           .bytes({1})
           .f64(1)
           .bytes({1})
           .f64(2)
           .bytes({0})},
      {"utc date-time", Value(DateTime{1500, true}), ByteBuilder().bytes({18}).f64(1).bytes({1})},
      {"date-time before the epoch", Value(DateTime{-1500, false}),
       ByteBuilder().bytes({18}).f64(-1).bytes({0})},
      {"date-time without time zone", Value(DateTimeWithoutTZ{2'000'999}),
       ByteBuilder().bytes({18}).f64(2000).bytes({0})},
      {"big integer", Value(BigInt::parse("-12")), ByteBuilder().bytes({17, 3}).text("-12")},
      {"record kind with typeId 0", Value(std::make_shared<testing::Point>(3, u"a")),
       ByteBuilder().bytes({32, 2, 0, 1}).f64(3).bytes({1, 4}).u32(1).text("a")},
      {"empty object pointer", Value(ObjectPtr()), ByteBuilder().bytes({0})},
      {"empty stored-object list", Value(PelmListPtr()), ByteBuilder().bytes({0})},
      {"stored-object list",
       Value(PelmListPtr(std::make_shared<testing::FixedPelmList>(
           "users", std::vector<Key>{int64_t{1}, std::u16string(u"x")}))),
       ByteBuilder()
           .bytes({12})
           .u32(2)
           .bytes({5})
           .text("users")
           .bytes({0})
           .u32(1)
           .bytes({1, 1})
           .text("x")},
  };
  // Date-times are divided by 1000 and truncated toward zero, so 1500 gives 1 and -1500 gives -1,
  // followed by a UTC flag byte. The record is tag 32 (typeId 0 plus 32) and then what
  // PointAdapter writes. A stored-object list is tag 12, a four-byte key count, a one-byte name
  // length with the name, then the keys.
  for (const EncodingCase& c : cases)
    EXPECT_EQ(encode(c.value, *registry), c.expected) << c.name;
}

// PointAdapter under typeId 20 must give tag 52. The ASSERT keeps an empty result from being
// indexed.
TEST(BinaryWriterTest, TagOfRegisteredKindIsTypeIdPlus32) {
  TypeRegistryImpl registry;
  registry.registerAdapter(std::make_shared<testing::PointAdapter<>>(20));
  const Bytes bytes = encode(Value(std::make_shared<testing::Point>(1, u"")), registry);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 52);
}

// With an empty registry even DateTime and BigInt have no adapter, so they fail like an
// application type, and the message carries the qualified C++ type name.
TEST(BinaryWriterTest, UnknownTypeNamesTheType) {
  TypeRegistryImpl empty;
  struct Case {
    Value value;
    std::string typeName;
  };
  const Case cases[] = {
      {Value(std::make_shared<testing::Point>(1, u"")), "pelm::testing::Point"},
      {Value(DateTime{}), "pelm::DateTime"},
      {Value(BigInt()), "pelm::BigInt"},
  };
  for (const Case& c : cases) {
    BinaryWriterImpl writer(empty);
    try {
      writer.write(c.value);
      ADD_FAILURE() << c.typeName << " was written";
    } catch (const PelmError& e) {
      EXPECT_EQ(e.message(), "Cannot write, unknown type: " + c.typeName +
                                 ". Did you forget to register an adapter?");
    }
  }
}

// 256 writes fill the starting buffer exactly, so growth happens at byte 257 and not before.
TEST(BinaryWriterTest, BufferGrowsAtTheFirstByteThatDoesNotFit) {
  TypeRegistryImpl registry;
  BinaryWriterImpl writer(registry);
  for (int i = 0; i < 256; ++i)
    writer.writeByte(i);
  EXPECT_EQ(writer.bufferSize(), 256u);
  writer.writeByte(0x1FF);  // only the low 8 bits
  EXPECT_EQ(writer.bufferSize(), 1024u);
  const auto bytes = writer.toBytes();
  // toBytes covers the 257 written bytes, not the 1024 of capacity.
  ASSERT_EQ(bytes.size(), 257u);
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(bytes[i], i);
  EXPECT_EQ(bytes[256], 0xFF);
}

TEST(BinaryWriterTest, TypedListReservesItsWholeRun) {
  TypeRegistryImpl registry;
  BinaryWriterImpl writer(registry);
  writer.writeIntList(IntList(100, 1));  // 4 + 800 bytes
  // The buffer is sized for the whole 804-byte run in one step and ends at 2048.
  EXPECT_EQ(writer.bufferSize(), 2048u);
  EXPECT_EQ(writer.toBytes().size(), 804u);
}

TEST(BinaryWriterTest, StringWithoutByteCount) {
  TypeRegistryImpl registry;
  BinaryWriterImpl writer(registry);
  // With false, the UTF-8 bytes of é (C3 A9) are written without the length prefix that tagged
  // text carries.
  writer.writeString(u"é", false);
  EXPECT_EQ(toVector(writer.toBytes()), (Bytes{0xC3, 0xA9}));
}

TEST(BinaryWriterTest, KeysInTheirEncoding) {
  TypeRegistryImpl registry;
  struct Case {
    Key key;
    Bytes expected;
  };
  // Integer keys are byte 0 and then four bytes, so 4294967295 is the largest. Text keys are byte
  // 1, a one-byte length, and one Latin-1 byte per character, so é is the single byte E9.
  const Case cases[] = {
      {int64_t{5}, ByteBuilder().bytes({0}).u32(5)},
      {int64_t{4294967295}, ByteBuilder().bytes({0}).u32(0xFFFFFFFF)},
      {std::u16string(), ByteBuilder().bytes({1, 0})},
      {std::u16string(u"a\u00e9"), ByteBuilder().bytes({1, 2, 'a', 0xE9})},
  };
  for (const Case& c : cases) {
    BinaryWriterImpl writer(registry);
    writer.writeKey(c.key);
    EXPECT_EQ(toVector(writer.toBytes()), c.expected) << keyToString(c.key);
  }
}

TEST(BinaryWriterTest, RefusesWhatItCannotStoreUnchanged) {
  auto registry = makeRegistry();
  // Each key breaks one rule of that encoding: below zero, past 2^32 - 1, longer than 255
  // characters, or holding a character past U+00FF.
  const Key badKeys[] = {int64_t{-1}, int64_t{4294967296}, std::u16string(256, u'a'),
                         std::u16string(u"\u0100")};
  for (const Key& key : badKeys) {
    BinaryWriterImpl writer(*registry);
    EXPECT_THROW(writer.writeKey(key), PelmError) << keyToString(key);
  }
  // The values break the same limits elsewhere: a BigInt of 256 digits, a box name of 256
  // characters or outside Latin-1, and a stored list holding a negative key.
  const Value badValues[] = {
      Value(BigInt::parse(std::string(256, '7'))),
      Value(PelmListPtr(
          std::make_shared<testing::FixedPelmList>(std::string(256, 'b'), std::vector<Key>{}))),
      Value(PelmListPtr(std::make_shared<testing::FixedPelmList>("\xD8\xB3", std::vector<Key>{}))),
      Value(PelmListPtr(
          std::make_shared<testing::FixedPelmList>("box", std::vector<Key>{int64_t{-1}}))),
  };
  for (const Value& value : badValues) {
    BinaryWriterImpl writer(*registry);
    EXPECT_THROW(writer.write(value), PelmError);
  }
}

TEST(BinaryWriterTest, DateTimesThatCouldNotBeReadBackAreRefused) {
  auto registry = makeRegistry();
  // The largest magnitude accepted; dividing it by 1000 gives 8.64e15.
  constexpr int64_t kLimitUs = 8'640'000'000'000'000'000;
  for (const Value& value :
       {Value(DateTime{kLimitUs + 1000, true}), Value(DateTime{-kLimitUs - 1000, false}),
        Value(DateTimeWithoutTZ{std::numeric_limits<int64_t>::max()})}) {
    BinaryWriterImpl writer(*registry);
    EXPECT_THROW(writer.write(value), std::out_of_range);
  }
  // The limits themselves, and sub-millisecond parts beyond them, still fit.
  EXPECT_EQ(encode(Value(DateTime{kLimitUs + 999, true}), *registry),
            ByteBuilder().bytes({18}).f64(8.64e15).bytes({1}).build());
  EXPECT_EQ(encode(Value(DateTime{-kLimitUs, true}), *registry),
            ByteBuilder().bytes({18}).f64(-8.64e15).bytes({1}).build());
}

TEST(BinaryWriterTest, LongestStorableBigIntAndBoxName) {
  auto registry = makeRegistry();
  const std::string digits(255, '9');
  Bytes bytes = encode(Value(BigInt::parse(digits)), *registry);
  // 255 digits give tag 17, the length byte 255 and the digits, 257 bytes in all; the 256-digit
  // BigInt above is refused.
  EXPECT_EQ(bytes.size(), 2u + 255u);
  // A Latin-1 box name takes one byte per character.
  bytes = encode(
      Value(PelmListPtr(std::make_shared<testing::FixedPelmList>("b\xC3\xA9", std::vector<Key>{}))),
      *registry);
  // Tag 12, key count 0, then name length 2 and the bytes 'b' and E9: the UTF-8 name is re-encoded
  // with one byte per character.
  EXPECT_EQ(bytes, ByteBuilder().bytes({12}).u32(0).bytes({2, 'b', 0xE9}).build());
}

}  // namespace
}  // namespace pelm
