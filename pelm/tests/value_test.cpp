#include "pelm/value.h"

#include <gtest/gtest.h>

#include "pelm/error.h"
#include "pelm/frame.h"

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
