/*
 * Tests the binary reader both against the encoder from binary_test_support and against bytes
 * built by hand with ByteBuilder. Round trips cover every value kind, map order and nesting.
 * Hand-built frames pin down how tags, counts, dates, integers, UTF-8, big integers, keys and
 * stored-object lists are read. The remaining tests feed hostile input: NaN keys, colliding keys,
 * huge counts, deep nesting, and truncated or damaged bytes. Each must end in one of the store's
 * own exceptions and within bounded map work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "binary/binary_reader_impl.h"
#include "binary_test_support.h"
#include "pelm/error.h"

namespace pelm {
namespace {

using testing::ByteBuilder;
using testing::Bytes;
using testing::decode;
using testing::encode;
using testing::makeRegistry;

// One value of every kind, nested, as a hostile-input seed.
Value everyKind() {
  // Holds every kind as a value, with text and integer keys side by side, and no NaN, so the whole
  // map can still equal itself after a round trip.
  Map fields;
  fields.set(Value(u"name"), Value(u"علی رضایی"));
  fields.set(Value(1), Value(List{Value(), Value(2.5), Value(IntList{1, -2})}));
  fields.set(Value(u"bytes"), Value(ByteList{0, 255}));
  fields.set(Value(u"flags"), Value(BoolList{true, false}));
  fields.set(Value(u"doubles"), Value(DoubleList{-0.0, 1e-300}));
  fields.set(Value(u"texts"), Value(StringList{u"", u"\U0001F600"}));
  fields.set(Value(u"when"), Value(DateTime{1'700'000'000'000'000, true}));
  fields.set(Value(u"big"), Value(BigInt::parse("-123456789012345678901234567890")));
  fields.set(Value(u"point"), Value(std::make_shared<testing::Point>(4, u"p")));
  fields.set(Value(u"list"), Value(PelmListPtr(std::make_shared<testing::FixedPelmList>(
                                 "cities", std::vector<Key>{int64_t{3}, std::u16string(u"k")}))));
  return Value(std::move(fields));
}

// ASSERT_TRUE in a void helper returns only from the helper, so a missing or null list skips the
// two field checks and the caller carries on.
void expectSamePelmList(const Value& actual, const std::string& boxName,
                        const std::vector<Key>& keys) {
  const PelmListPtr* list = actual.getIf<PelmListPtr>();
  ASSERT_TRUE(list && *list);
  EXPECT_EQ((*list)->boxName(), boxName);
  EXPECT_EQ((*list)->keys(), keys);
}

TEST(BinaryReaderTest, RoundTripsEveryKind) {
  auto registry = makeRegistry();
  Map map;
  map.set(Value(u"c"), Value(1));
  map.set(Value(u"a"), Value(2));
  map.set(Value(u"b"), Value(3));
  // The value 1 << 53 survives because integers are read from an f64 and 2^53 is exact in
  // binary64. Since -0.0 == 0.0, its case cannot show a lost sign. The 255 nines match the largest
  // count that the one-byte length before a big integer can hold.
  const Value values[] = {
      Value(),
      Value(0),
      Value(-7),
      Value(int64_t{1} << 53),
      Value(std::numeric_limits<double>::infinity()),
      Value(-0.0),
      Value(true),
      Value(u""),
      Value(u"سلام دنیا ۱۴۰۳"),
      Value(u"a\U0001F600b"),
      Value(ByteList{}),
      Value(ByteList{0, 1, 255}),
      Value(IntList{1, 2, -3}),
      Value(DoubleList{0.25}),
      Value(BoolList{false, true}),
      Value(StringList{u"x", u"یک"}),
      Value(List{}),
      Value(List{Value(1), Value(), Value(u"a"), Value(IntList{})}),
      Value(map),
      Value(DateTime{-86'400'000'000, true}),
      Value(DateTime{1'000, false}),
      Value(BigInt::parse("0")),
      Value(BigInt::parse(std::string(255, '9'))),
      Value(std::make_shared<testing::Point>(-1, u"نقطه")),
      everyKind(),
  };
  for (const Value& value : values) {
    const Bytes bytes = encode(value, *registry);
    // Stored-object lists compare by pointer, so a decoded copy never equals the original. The
    // everyKind map is checked through its list's box name and keys and through its Point instead.
    if (value.is<Map>() && value.as<Map>().find(Value(u"list"))) {
      // Stored-object lists compare by identity; check their contents.
      const Map read = decode(bytes, *registry).as<Map>();
      expectSamePelmList(*read.find(Value(u"list")), "cities", {int64_t{3}, std::u16string(u"k")});
      EXPECT_EQ(*read.find(Value(u"point")), *value.as<Map>().find(Value(u"point")));
      continue;
    }
    EXPECT_EQ(decode(bytes, *registry), value) << ::testing::PrintToString(bytes);
  }
}

TEST(BinaryReaderTest, MapKeepsWrittenOrder) {
  auto registry = makeRegistry();
  Map map;
  // The keys go in out of alphabetical order, so the checks below can tell insertion order from
  // sorted order.
  for (const char16_t* key : {u"z", u"a", u"m"})
    map.set(Value(key), Value(1));
  const Map read = decode(encode(Value(map), *registry), *registry).as<Map>();
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read.entries()[0].key, Value(u"z"));
  EXPECT_EQ(read.entries()[1].key, Value(u"a"));
  EXPECT_EQ(read.entries()[2].key, Value(u"m"));
}

// 100,000 keys that never compare equal, with one text key repeated among
// them: every NaN gets an entry of its own in written order, and the
// repeated key keeps its first place and takes its last value.
TEST(BinaryReaderTest, MapOfNaNKeysDecodesEveryEntryInOrder) {
  // For i from 0 to 99,999, i % 10 == 3 picks 10,000 entries for key "r" and leaves 90,000 NaN
  // keys. Map::set appends every NaN key, while "r" stays at position 3 and ends with the value
  // written at i = 99,993, which is kEntries - 7. The size is 90,000 + 1.
  constexpr uint32_t kEntries = 100000;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto registry = makeRegistry();
  struct Case {
    const char* name;
    Bytes nanKey;
  };
  for (const Case& c : std::vector<Case>{
           {"NaN", ByteBuilder().bytes({2}).f64(nan)},
           {"a list holding NaN", ByteBuilder().bytes({7}).u32(2).f64(1).f64(nan)},
       }) {
    SCOPED_TRACE(c.name);
    ByteBuilder bytes;
    // The header is the map's tag byte and a 32-bit entry count, followed by a key and a value per
    // entry. Each value is an f64 under the integer tag and reads back as the integer i.
    bytes.bytes({11}).u32(kEntries);
    for (uint32_t i = 0; i < kEntries; ++i) {
      if (i % 10 == 3)
        bytes.bytes({4}).u32(1).text("r");
      else
        bytes.append(c.nanKey);
      bytes.bytes({1}).f64(i);
    }
    const Map map = decode(bytes, *registry).as<Map>();
    ASSERT_EQ(map.size(), kEntries - kEntries / 10 + 1);
    EXPECT_EQ(map.entries()[3].key, Value(u"r"));
    EXPECT_EQ(map.entries()[3].value, Value(int64_t{kEntries - 7}));
    EXPECT_EQ(map.entries()[4].value, Value(4));
    EXPECT_EQ(map.entries().back().value, Value(int64_t{kEntries - 1}));
    // Lookup must still reach "r": NaN keys stay out of Map::Index's slots, so they never lengthen
    // its probe.
    EXPECT_EQ(map.find(Value(u"r")), &map.entries()[3].value);
  }
}

// Keys that an unkeyed hash puts in one run of slots, and maps nested as
// keys, each against a plain map of the same size: decoding does at most
// twice the work of its reference.
TEST(BinaryReaderTest, MapsDecodeInTheWorkOfAPlainMap) {
  // Each case measures map work with testing::mapWorkOf, both for its map and for a same-sized
  // reference with well-spread keys. Map::Index probes linearly from hash & mask, so keys whose
  // hashes share low bits would pile into one run unless the process-keyed SipHash spreads them.
  constexpr uint32_t kEntries = 20000;
  constexpr uint32_t kNulls = 1 << 16;
  auto registry = makeRegistry();
  struct Case {
    const char* name;
    Bytes map;
    Bytes plainMap;
  };
  for (const Case& c : std::vector<Case>{
           {"integer keys spaced by 2^32", testing::intKeyMap(kEntries, int64_t{1} << 32),
            testing::intKeyMap(kEntries, 1)},
           {"texts whose standard hash shares its low 12 bits", testing::textKeyMap(1000, 12),
            testing::textKeyMap(1000, 0)},
           {"254 maps nested as keys over a list", testing::nestedMapKeys(254, kNulls),
            testing::nestedMapKeys(1, kNulls)},
       }) {
    SCOPED_TRACE(c.name);
    Value map;
    const uint64_t work = testing::mapWorkOf([&] { map = decode(c.map, *registry); });
    const uint64_t plainWork = testing::mapWorkOf([&] { decode(c.plainMap, *registry); });
    EXPECT_LE(work, 2 * plainWork);
    // Re-encoding to the same bytes shows that the cheaper decode still kept every entry, in
    // order.
    EXPECT_EQ(encode(map, *registry), c.map);
  }
}

TEST(BinaryReaderTest, ListsKeepTheirKind) {
  auto registry = makeRegistry();
  // A typed one-element list must not come back as a generic List, which would hold a different
  // variant kind.
  EXPECT_TRUE(decode(encode(Value(ByteList{1}), *registry), *registry).is<ByteList>());
  EXPECT_TRUE(decode(encode(Value(IntList{1}), *registry), *registry).is<IntList>());
  EXPECT_TRUE(decode(encode(Value(List{Value(1)}), *registry), *registry).is<List>());
}

TEST(BinaryReaderTest, DateTimesLoseSubMillisecondsAndWithoutTzReadsLocal) {
  auto registry = makeRegistry();
  // 1500 µs becomes 1000 and -1500 becomes -1000, so the drop to whole milliseconds cuts toward
  // zero rather than down to -2000.
  EXPECT_EQ(decode(encode(Value(DateTime{1500, true}), *registry), *registry),
            Value(DateTime{1000, true}));
  EXPECT_EQ(decode(encode(Value(DateTime{-1500, true}), *registry), *registry),
            Value(DateTime{-1000, true}));
  // A date-time without time zone reads back as a local DateTime with its 999 µs dropped. Stored
  // values are f64 milliseconds, so f64(5) below reads as 5000 µs.
  EXPECT_EQ(decode(encode(Value(DateTimeWithoutTZ{2'000'999}), *registry), *registry),
            Value(DateTime{2'000'000, false}));
  // Tag 16 is still read, as a date-time without time zone.
  EXPECT_EQ(decode(ByteBuilder().bytes({16}).f64(5), *registry), Value(DateTimeWithoutTZ{5000}));
  // Any flag byte other than 0 is UTC.
  EXPECT_EQ(decode(ByteBuilder().bytes({18}).f64(5).bytes({7}), *registry),
            Value(DateTime{5000, true}));
}

TEST(BinaryReaderTest, DateTimeRange) {
  auto registry = makeRegistry();
  // 8.64e15 ms is 8.64e18 µs, still below the int64 maximum of about 9.22e18. Since 8.64e15 is
  // under 2^53, kLimit + 1 is exact as a double and truly one past the limit.
  constexpr double kLimit = 8.64e15;
  EXPECT_EQ(decode(ByteBuilder().bytes({18}).f64(kLimit).bytes({1}), *registry),
            Value(DateTime{8'640'000'000'000'000'000, true}));
  EXPECT_EQ(decode(ByteBuilder().bytes({18}).f64(-kLimit).bytes({1}), *registry),
            Value(DateTime{-8'640'000'000'000'000'000, true}));
  for (double ms : {kLimit + 1, -kLimit - 1, 1e300, -std::numeric_limits<double>::infinity()}) {
    // Both date-time tags must reject every value past the limit, including infinity, with
    // out_of_range.
    EXPECT_THROW(decode(ByteBuilder().bytes({18}).f64(ms).bytes({1}), *registry), std::out_of_range)
        << ms;
    EXPECT_THROW(decode(ByteBuilder().bytes({16}).f64(ms), *registry), std::out_of_range) << ms;
  }
}

TEST(BinaryReaderTest, IntegersTruncateAndStayDefinedForEveryDouble) {
  TypeRegistryImpl registry;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    double stored;
    int64_t expected;
  };
  // readInt truncates toward zero and saturates. NaN gives 0, and anything at or beyond ±2^63
  // clamps to the int64 limits.
  const Case cases[] = {
      {9007199254740993.0, int64_t{1} << 53},  // 2^53 + 1 is not a binary64
      {-7.0, -7},
      {-7.9, -7},
      {7.9, 7},
      {-0.0, 0},
      {std::nan(""), 0},
      {std::numeric_limits<double>::infinity(), kMax},
      {-std::numeric_limits<double>::infinity(), kMin},
      {1e300, kMax},
      {-1e300, kMin},
      {9223372036854775808.0, kMax},
      {-9223372036854775808.0, kMin},
      {9223372036854774784.0, 9223372036854774784},  // largest double below 2^63
  };
  for (const Case& c : cases) {
    const Bytes bytes = ByteBuilder().f64(c.stored);
    // The reader gets a bare f64 with no tag, since readInt is called directly.
    BinaryReaderImpl reader(bytes, registry);
    EXPECT_EQ(reader.readInt(), c.expected) << c.stored;
  }
  // The same conversion serves typed lists.
  const Bytes list = ByteBuilder().bytes({6}).u32(2).f64(std::nan("")).f64(-1e300);
  EXPECT_EQ(decode(list, registry), Value(IntList{0, kMin}));
}

TEST(BinaryReaderTest, AnyNonZeroBoolByteIsTrue) {
  TypeRegistryImpl registry;
  EXPECT_EQ(decode(Bytes{3, 2}, registry), Value(true));
  EXPECT_EQ(decode(Bytes{3, 0}, registry), Value(false));
  EXPECT_EQ(decode(ByteBuilder().bytes({8}).u32(2).bytes({0, 9}), registry),
            Value(BoolList{false, true}));
}

TEST(BinaryReaderTest, UnknownTagsNameTheStoredId) {
  auto registry = makeRegistry();
  // None of these tags has a reader. The message repeats the tag byte as read, so 40 yields
  // "unknown typeId: 40".
  for (int tag : {13, 15, 19, 31, 40, 255}) {
    try {
      decode(Bytes{static_cast<uint8_t>(tag)}, *registry);
      ADD_FAILURE() << tag << " was read";
    } catch (const PelmError& e) {
      EXPECT_EQ(e.message(), "Cannot read, unknown typeId: " + std::to_string(tag) +
                                 ". Did you forget to register an adapter?");
    }
  }
}

TEST(BinaryReaderTest, TextByteCountPastTheEnd) {
  TypeRegistryImpl registry;
  // The length claims 3 bytes but only two follow, so this must fail as a short read with this
  // message, not as a FormatError.
  const Bytes bytes = ByteBuilder().bytes({4}).u32(3).text("ab");
  try {
    decode(bytes, registry);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Not enough bytes available.");
  }
}

TEST(BinaryReaderTest, StrictUtf8) {
  TypeRegistryImpl registry;
  const Bytes malformed[] = {
      {0x80},                    // stray continuation byte
      {0xC0, 0x80},              // overlong NUL
      {0xC1, 0xBF},              // overlong
      {0xE0, 0x80, 0xAF},        // overlong three-byte
      {0xF0, 0x8F, 0xBF, 0xBF},  // overlong four-byte
      {0xED, 0xA0, 0x80},        // high surrogate
      {0xED, 0xBF, 0xBF},        // low surrogate
      {0xF4, 0x90, 0x80, 0x80},  // above U+10FFFF
      {0xF5, 0x80, 0x80, 0x80},
      {0xFF},
      {0xE2, 0x82},  // truncated
      {0xC3, 0x28},  // bad continuation
      {'a', 0xD8},   // truncated at the end
  };
  // Each sequence is wrapped as text whose length equals its byte count exactly, so only the UTF-8
  // check, not a short read, can reject it.
  for (const Bytes& text : malformed) {
    const Bytes bytes =
        ByteBuilder().bytes({4}).u32(static_cast<uint32_t>(text.size())).append(text);
    EXPECT_THROW(decode(bytes, registry), FormatError) << ::testing::PrintToString(text);
  }
  struct Valid {
    Bytes utf8;
    std::u16string text;
  };
  const Valid valid[] = {
      {{0x00}, std::u16string(1, u'\0')},
      {{0xC2, 0x80}, u"\u0080"},
      {{0xE0, 0xA0, 0x80}, u"\u0800"},
      {{0xED, 0x9F, 0xBF}, u"\uD7FF"},
      {{0xEE, 0x80, 0x80}, u"\uE000"},
      {{0xEF, 0xBF, 0xBF}, u"\uFFFF"},
      {{0xF0, 0x90, 0x80, 0x80}, u"\U00010000"},
      {{0xF4, 0x8F, 0xBF, 0xBF}, u"\U0010FFFF"},
      {{0xDF, 0xBF}, u"\u07FF"},
      // Persian letters between ASCII, a three- and a four-byte sequence.
      {{0xD8, 0xA8, 0x20, 0xD9, 0x85, 0x61, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0xDB, 0x8C},
       u"\u0628 \u0645a\u20AC\U0001F600\u06CC"},
  };
  // readString takes a byte count and yields UTF-16, so a four-byte sequence such as the one for
  // U+10000 comes back as a surrogate pair of two char16_t.
  for (const Valid& v : valid) {
    BinaryReaderImpl reader(v.utf8, registry);
    EXPECT_EQ(reader.readString(v.utf8.size()), v.text);
  }
}

TEST(BinaryReaderTest, BigIntTextMustBeDecimal) {
  auto registry = makeRegistry();
  // Big integers are length-prefixed text that must parse as decimal. "1x" holds a letter, the
  // empty text and a lone "-" have no digit, and the Arabic-Indic digit lies outside '0' to '9'.
  const Bytes bad[] = {
      ByteBuilder().bytes({17, 2}).text("1x"), ByteBuilder().bytes({17, 0}),
      ByteBuilder().bytes({17, 1}).text("-"),
      ByteBuilder().bytes({17, 2, 0xD9, 0xA1}),  // an Arabic-Indic digit
  };
  for (const Bytes& bytes : bad)
    EXPECT_THROW(decode(bytes, *registry), FormatError) << ::testing::PrintToString(bytes);
  // The one byte that the length announces is present, so this fails with FormatError rather than
  // a short read.
  EXPECT_THROW(decode(ByteBuilder().bytes({17, 1, 0xFF}), *registry), FormatError);
}

TEST(BinaryReaderTest, HugeCountsFailBeforeAllocating) {
  auto registry = makeRegistry();
  for (uint8_t tag : {4, 5, 6, 7, 8, 9, 10, 11}) {
    // For each tag from 4 to 11, every count overruns the two bytes that follow. out_of_range must
    // come first, because a bad_alloc from reserving 2^31 or 2^32 - 1 elements would escape
    // EXPECT_THROW and fail the test.
    for (uint32_t count : {0xFFFFFFFFu, 0x80000000u, 3u}) {
      const Bytes bytes = ByteBuilder().bytes({tag}).u32(count).bytes({1, 1});
      EXPECT_THROW(decode(bytes, *registry), std::out_of_range) << int{tag} << " count " << count;
    }
  }
  // The same holds for a stored-object list: its count of 0xFFFFFFFF is followed by a box name and
  // only the start of one key.
  const Bytes pelmList = ByteBuilder().bytes({12}).u32(0xFFFFFFFF).bytes({1, 'b', 0, 1});
  EXPECT_THROW(decode(pelmList, *registry), std::out_of_range);
}

TEST(BinaryReaderTest, DeepNestingFailsCleanly) {
  TypeRegistryImpl registry;
  ByteBuilder builder;
  // 100,000 nested one-element containers end in a single 0 byte. The reader must stop with
  // FormatError at its depth limit rather than recurse until the stack runs out.
  for (int i = 0; i < 100'000; ++i)
    builder.bytes({10}).u32(1);
  builder.bytes({0});
  EXPECT_THROW(decode(builder, registry), FormatError);

  // One wrapper fewer than kMaxNestingDepth must still decode, which pins the limit from the other
  // side.
  ByteBuilder allowed;
  for (int i = 0; i < BinaryReaderImpl::kMaxNestingDepth - 1; ++i)
    allowed.bytes({10}).u32(1);
  allowed.bytes({0});
  EXPECT_NO_THROW(decode(allowed, registry));
}

TEST(BinaryReaderTest, EveryPrefixOfAValueIsAShortRead) {
  auto registry = makeRegistry();
  const Bytes full = encode(everyKind(), *registry);
  // Every strict prefix, the empty one included, must throw out_of_range. No truncation may decode
  // as a shorter valid value.
  for (size_t length = 0; length < full.size(); ++length) {
    const Bytes prefix(full.begin(), full.begin() + length);
    EXPECT_THROW(decode(prefix, *registry), std::out_of_range) << length;
  }
}

TEST(BinaryReaderTest, DamagedBytesRaiseOnlyTheStoresErrors) {
  auto registry = makeRegistry();
  const Bytes full = encode(everyKind(), *registry);
  // Each byte in turn takes each of seven replacement values. Any exception outside the four
  // caught kinds, or a crash, fails the test.
  for (size_t at = 0; at < full.size(); ++at) {
    for (uint8_t replacement : {0x00, 0x01, 0x0A, 0x0C, 0x7F, 0x80, 0xFF}) {
      Bytes damaged = full;
      damaged[at] = replacement;
      try {
        decode(damaged, *registry);
      } catch (const std::out_of_range&) {
      } catch (const PelmError&) {
      } catch (const FormatError&) {
      } catch (const std::bad_variant_access&) {
        // The test adapter expects its fields' kinds; the store's own code
        // never gets here.
      }
    }
  }
}

TEST(BinaryReaderTest, BufferLengthAndLimitBoundReads) {
  TypeRegistryImpl registry;
  const Bytes bytes{1, 2, 3, 4, 5, 6};
  // The third argument caps reading at 2 of the 6 bytes, and a cap of 100 is clamped to the
  // buffer's 6.
  BinaryReaderImpl shorter(bytes, registry, 2);
  EXPECT_EQ(shorter.readByte(), 1);
  EXPECT_EQ(shorter.readByte(), 2);
  EXPECT_THROW(shorter.readByte(), std::out_of_range);

  BinaryReaderImpl clamped(bytes, registry, 100);
  EXPECT_EQ(clamped.availableBytes(), 6u);

  BinaryReaderImpl reader(bytes, registry);
  // After skip(1), the limit of 2 covers bytes 2 and 3. The failed skip(3) leaves the offset at 1:
  // skip(2) then succeeds, and after resetLimit the next byte read is 4, from offset 3.
  reader.skip(1);
  reader.limitAvailableBytes(2);
  EXPECT_EQ(reader.availableBytes(), 2u);
  EXPECT_THROW(reader.skip(3), std::out_of_range);
  reader.skip(2);
  EXPECT_THROW(reader.readByte(), std::out_of_range);
  reader.resetLimit();
  EXPECT_EQ(reader.readByte(), 4);
  EXPECT_EQ(reader.offset(), 4u);
  // Only 2 bytes remain, so a limit of 3 is refused.
  EXPECT_THROW(reader.limitAvailableBytes(3), std::out_of_range);
}

TEST(BinaryReaderTest, Keys) {
  TypeRegistryImpl registry;
  struct Case {
    Bytes bytes;
    Key expected;
  };
  // Key kind 0 carries a u32, so 0xFFFFFFFF reads as 4294967295 rather than -1. Kind 1 carries a
  // one-byte length and Latin-1 bytes, so 0xE9 and 0xFF become é and ÿ.
  const Case cases[] = {
      {ByteBuilder().bytes({0}).u32(0xFFFFFFFF), int64_t{4294967295}},
      {ByteBuilder().bytes({1, 0}), std::u16string()},
      {ByteBuilder().bytes({1, 3, 'a', 0xE9, 0xFF}), std::u16string(u"a\u00e9\u00ff")},
  };
  for (const Case& c : cases) {
    BinaryReaderImpl reader(c.bytes, registry);
    EXPECT_EQ(reader.readKey(), c.expected);
    EXPECT_EQ(reader.availableBytes(), 0u);
  }
  for (uint8_t kind : {2, 255}) {
    const Bytes bytes = ByteBuilder().bytes({kind}).u32(0);
    BinaryReaderImpl reader(bytes, registry);
    try {
      reader.readKey();
      ADD_FAILURE();
    } catch (const PelmError& e) {
      EXPECT_EQ(e.message(), "Unsupported key type. Frame might be corrupted.");
    }
  }
  // A length of 3 with only one byte left is a short read, not a format error.
  const Bytes truncated{1, 3, 'a'};
  BinaryReaderImpl reader(truncated, registry);
  EXPECT_THROW(reader.readKey(), std::out_of_range);
}

TEST(BinaryReaderTest, PelmListBoxNameIsLatin1) {
  auto registry = makeRegistry();
  // The bytes are a count of 1, a two-byte Latin-1 box name 'b' 0xE9, then an integer key 7. The
  // name comes back as UTF-8, with 0xE9 becoming C3 A9.
  const Bytes bytes = ByteBuilder().bytes({12}).u32(1).bytes({2, 'b', 0xE9, 0}).u32(7);
  expectSamePelmList(decode(bytes, *registry), "b\xC3\xA9", {int64_t{7}});
  // A bad key kind inside the list.
  const Bytes badKey = ByteBuilder().bytes({12}).u32(1).bytes({1, 'b', 5}).u32(7);
  // After the one-byte name 'b', key kind 5 is no known kind, so reading the list fails with
  // PelmError.
  EXPECT_THROW(decode(badKey, *registry), PelmError);
}

}  // namespace
}  // namespace pelm
