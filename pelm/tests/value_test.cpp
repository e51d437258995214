#include "pelm/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "pelm/error.h"
#include "pelm/frame.h"
#include "util/map_work.h"

namespace pelm {
namespace {

TEST(MapTest, KeepsInsertionOrderAndReplacesInPlace) {
  Map map;
  map.set(Value(u"b"), Value(1));
  map.set(Value(u"a"), Value(2));
  map.set(Value(u"b"), Value(3));
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.entries()[0].key, Value(u"b"));
  EXPECT_EQ(map.entries()[0].value, Value(3));
  EXPECT_EQ(map.entries()[1].key, Value(u"a"));
}

// A key kind equal by its number, counting how often keys are compared.
class CountedKey : public Object {
 public:
  CountedKey(int64_t number, int64_t& comparisons) : number(number), comparisons(comparisons) {}
  bool equals(const Object& other) const override {
    ++comparisons;
    auto* key = dynamic_cast<const CountedKey*>(&other);
    return key && key->number == number;
  }
  size_t hash() const override { return std::hash<int64_t>{}(number); }

  int64_t number;
  int64_t& comparisons;
};

TEST(MapTest, SettingAKeyComparesItWithFewOthers) {
  constexpr int64_t kEntries = 10000;
  int64_t comparisons = 0;
  auto key = [&](int64_t number) {
    return Value(std::make_shared<CountedKey>(number, comparisons));
  };
  Map map;
  for (int64_t i = 0; i < kEntries; ++i)
    map.set(key(i), Value(i));
  map.set(key(7), Value(-1));
  EXPECT_EQ(map.size(), static_cast<size_t>(kEntries));
  EXPECT_EQ(*map.find(key(7)), Value(-1));
  EXPECT_EQ(map.entries()[7].value, Value(-1));
  EXPECT_EQ(map.find(key(kEntries)), nullptr);
  EXPECT_LT(comparisons, 2 * kEntries);
}

// A key kind that never compares equal, not even to itself, like a NaN, and
// whose keys all hash alike; it counts how often it is compared.
class NeverEqualKey : public Object {
 public:
  explicit NeverEqualKey(int64_t& comparisons) : comparisons(comparisons) {}
  bool equals(const Object&) const override {
    ++comparisons;
    return false;
  }
  size_t hash() const override { return 0; }

  int64_t& comparisons;
};

// Such keys are never found again, so each is appended once; comparing every
// new one with all before it would make a map of n of them cost n^2 / 2.
TEST(MapTest, KeysThatNeverCompareEqualAreComparedOnceEach) {
  constexpr int64_t kEntries = 20000;
  struct Case {
    const char* name;
    std::function<Value(int64_t& comparisons)> key;
  };
  for (const Case& c : std::vector<Case>{
           {"the key itself",
            [](int64_t& comparisons) {
              return Value(std::make_shared<NeverEqualKey>(comparisons));
            }},
           {"a list holding it",
            [](int64_t& comparisons) {
              return Value(List{Value(1), Value(std::make_shared<NeverEqualKey>(comparisons))});
            }},
       }) {
    SCOPED_TRACE(c.name);
    int64_t comparisons = 0;
    Map map;
    for (int64_t i = 0; i < kEntries; ++i)
      map.set(c.key(comparisons), Value(i));
    ASSERT_EQ(map.size(), static_cast<size_t>(kEntries));
    for (int64_t i = 0; i < kEntries; ++i)
      ASSERT_EQ(map.entries()[static_cast<size_t>(i)].value, Value(i));
    EXPECT_LE(comparisons, kEntries);
    const Value absent = c.key(comparisons);
    comparisons = 0;
    EXPECT_EQ(map.find(absent), nullptr);
    EXPECT_LE(comparisons, 1);
  }
}

// Key i is set to the value i; a key equal to an earlier one replaces that
// entry's value and keeps its position.
TEST(MapTest, RepeatedKeysAreTheKeysThatCompareEqual) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<Value> keys;
    std::vector<int64_t> valuesInOrder;
  };
  for (const Case& c : std::vector<Case>{
           {"0.0 and -0.0 are one key", {Value(0.0), Value(-0.0)}, {1}},
           {"NaN is never found again", {Value(nan), Value(nan)}, {0, 1}},
           {"nor a list holding it",
            {Value(DoubleList{1, nan}), Value(DoubleList{1, nan}), Value(DoubleList{1, 2})},
            {0, 1, 2}},
           {"NaN among equal keys", {Value(u"a"), Value(nan), Value(u"a"), Value(nan)}, {2, 1, 3}},
           {"an integer is no double", {Value(1), Value(1.0)}, {0, 1}},
           {"equal lists",
            {Value(IntList{1, 2}), Value(IntList{2, 1}), Value(IntList{1, 2})},
            {2, 1}},
           {"a generic list is no typed one",
            {Value(List{Value(u"a")}), Value(StringList{u"a"})},
            {0, 1}},
           {"equal maps", {Value(Map()), Value(Map())}, {1}},
           {"texts", {Value(u"b"), Value(u"a"), Value(u"b")}, {2, 1}},
           {"null", {Value(), Value(nullptr)}, {1}},
       }) {
    SCOPED_TRACE(c.name);
    Map map;
    for (size_t i = 0; i < c.keys.size(); ++i)
      map.set(c.keys[i], Value(static_cast<int64_t>(i)));
    std::vector<int64_t> values;
    for (const MapEntry& entry : map.entries())
      values.push_back(entry.value.as<int64_t>());
    EXPECT_EQ(values, c.valuesInOrder);
  }
}

// Each map the only key of the next, 254 deep, with an object in the
// innermost key: the object is compared with itself once, not again at every
// level, and each level hashes a few words, not all that lies below it.
TEST(MapTest, KeysNestedDeepAreLookedAtOnce) {
  constexpr int kDepth = 254;
  int64_t comparisons = 0;
  Value key(List{Value(std::make_shared<CountedKey>(1, comparisons))});
  map_work::thisThread() = {};
  for (int level = 0; level < kDepth; ++level) {
    Map map;
    map.set(std::move(key), Value(level));
    key = Value(std::move(map));
  }
  EXPECT_LE(comparisons, 1);
  EXPECT_LE(map_work::thisThread().hashedWords, uint64_t{16} * kDepth);
  Map outer;
  outer.set(key, Value(u"found"));
  EXPECT_EQ(*outer.find(key), Value(u"found"));
}

// A map copied out of a hashed value and then changed hashes by what it holds
// now, as a map built with that content does.
TEST(MapTest, AChangedCopyHashesByItsNewContent) {
  struct Case {
    const char* name;
    std::function<void(Map&)> change;
  };
  for (const Case& c : std::vector<Case>{
           {"a value replaced", [](Map& map) { map.set(Value(1), Value(2)); }},
           {"an entry added", [](Map& map) { map.set(Value(2), Value(2)); }},
       }) {
    SCOPED_TRACE(c.name);
    Map map;
    map.set(Value(1), Value(1));
    const Value before(map);
    const size_t hashBefore = hashValue(before);
    Map changed = before.as<Map>();
    c.change(changed);
    c.change(map);
    EXPECT_EQ(hashValue(Value(changed)), hashValue(Value(map)));
    EXPECT_NE(hashValue(Value(changed)), hashBefore);
  }
}

TEST(ValueTest, KindsAreDistinct) {
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(IntList{1}), Value(List{Value(1)}));
  EXPECT_EQ(Value(List{Value(1), Value()}), Value(List{Value(1), Value()}));
  EXPECT_TRUE(Value().isNull());
  EXPECT_TRUE(Value(nullptr).isNull());
}

TEST(BigIntTest, ParsesCanonically) {
  struct Case {
    const char* text;
    const char* canonical;
  };
  for (Case c : {Case{"0", "0"}, Case{"-0", "0"}, Case{"007", "7"}, Case{"-0012", "-12"},
                 Case{"123456789012345678901234567890", "123456789012345678901234567890"}}) {
    EXPECT_EQ(BigInt::parse(c.text).toString(), c.canonical) << c.text;
  }
  for (const char* bad : {"", "-", "+1", "1.5", "12a", " 1"}) {
    EXPECT_THROW(BigInt::parse(bad), FormatError) << bad;
  }
}

TEST(KeyTest, TextForm) {
  EXPECT_EQ(keyToString(Key{int64_t{42}}), "42");
  EXPECT_EQ(keyToString(Key{std::u16string(u"ab\u00e9")}), "ab\xc3\xa9");
}

}  // namespace
}  // namespace pelm
