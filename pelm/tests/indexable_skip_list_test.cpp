/*
 * Checks IndexableSkipList against a std::map used as the reference. Random inserts and deletes go
 * to both, and the list must then agree with the map on lookup by key, lookup by position, the
 * order of the values walk and the bottom-level width of each node. Other tests pin down the range
 * errors of getNodeAt, how the height follows the tallest node, the order the store's key
 * comparator gives, and clear. Each list gets a fixed seed as its second constructor argument, so
 * its shape is the same on every run.
 */
#include "box/indexable_skip_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "box/key_comparator.h"

namespace pelm {
namespace {

// A three-way comparison returning -1, 0 or 1, the same form defaultKeyComparator takes.
struct IntCompare {
  int operator()(int a, int b) const { return a < b ? -1 : (a > b ? 1 : 0); }
};
using IntList = IndexableSkipList<int, int, IntCompare>;

// The list must agree with the map on every key, every position and the walk.
void expectSameAs(const IntList& list, const std::map<int, int>& reference) {
  // Sizes must match first, so the walk below cannot run past the end of the list.
  ASSERT_EQ(list.length(), reference.size());
  size_t position = 0;
  auto walked = list.values().begin();
  for (const auto& [key, value] : reference) {
    const auto& node = list.getNodeAt(position);
    ASSERT_EQ(node.key(), key) << "position " << position;
    ASSERT_EQ(node.value, value);
    // Each bottom-level link spans exactly one position, so every node's width there must be 1.
    ASSERT_EQ(node.width()[0], 1u);
    ASSERT_NE(list.getNode(key), nullptr);
    ASSERT_EQ(*walked, value);
    ++walked;
    ++position;
  }
  // The values walk must end exactly where the reference ends, with no extra entries left over.
  EXPECT_EQ(walked, list.values().end());
}

TEST(IndexableSkipListTest, AgreesWithOrderedMapUnderRandomChanges) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    IntList list(IntCompare(), seed);
    std::map<int, int> reference;
    std::mt19937 random(seed + 100);
    std::uniform_int_distribution<int> keys(0, 1500);
    for (int step = 0; step < 6000; ++step) {
      int key = keys(random);
      // About a third of the steps delete and the rest insert. Each insert uses the step as its
      // value, so inserting a key again changes its value and makes the list return the value it
      // replaced.
      if (random() % 3 == 0) {
        auto removed = list.deleteKey(key);
        auto found = reference.find(key);
        ASSERT_EQ(removed.has_value(), found != reference.end());
        if (removed) {
          EXPECT_EQ(*removed, found->second);
          reference.erase(found);
        }
      } else {
        auto previous = list.insert(key, step);
        auto found = reference.find(key);
        ASSERT_EQ(previous.has_value(), found != reference.end());
        if (previous) {
          EXPECT_EQ(*previous, found->second);
        }
        reference[key] = step;
      }
      if (!reference.empty()) {
        // The position is drawn modulo the reference size, which is why this check is skipped on
        // an empty map.
        size_t position = random() % reference.size();
        ASSERT_EQ(list.getNodeAt(position).key(), std::next(reference.begin(), position)->first);
      }
      // The probe is drawn from the same 0 to 1500 range as the keys, so both hits and misses come
      // up.
      int probe = keys(random);
      ASSERT_EQ(list.getNode(probe) != nullptr, reference.count(probe) == 1);
      // The full check runs at steps 0, 500, …, 5500, twelve times per seed, plus once after the
      // loop.
      if (step % 500 == 0)
        expectSameAs(list, reference);
    }
    expectSameAs(list, reference);
    // Keys -1 and 1501 lie just outside the drawn range, so they must always miss.
    for (int key = -1; key <= 1501; ++key)
      ASSERT_EQ(list.getNode(key) != nullptr, reference.count(key) == 1) << key;
  }
}

// The key index's kind of list: each value holds its key, and the nodes
// keep none of their own.
struct KeyedValue {
  int key;
  int step;
};
// Passed as the fourth template argument, it reads the key out of the stored value, returning a
// reference into that value.
struct KeyOfKeyedValue {
  const int& operator()(const KeyedValue& value) const { return value.key; }
};

TEST(IndexableSkipListTest, ValuesHoldingTheirKeysAgreeWithOrderedMap) {
  IndexableSkipList<int, KeyedValue, IntCompare, KeyOfKeyedValue> list(IntCompare(), 5);
  std::map<int, int> reference;
  std::mt19937 random(105);
  std::uniform_int_distribution<int> keys(0, 800);
  for (int step = 0; step < 4000; ++step) {
    const int key = keys(random);
    if (random() % 3 == 0) {
      auto removed = list.deleteKey(key);
      ASSERT_EQ(removed.has_value(), reference.erase(key) == 1);
    } else {
      auto previous = list.insert(key, KeyedValue{key, step});
      ASSERT_EQ(previous.has_value(), reference.count(key) == 1);
      if (previous) {
        EXPECT_EQ(previous->step, reference[key]);
      }
      reference[key] = step;
    }
    if (step % 200 != 0)
      continue;
    ASSERT_EQ(list.length(), reference.size());
    size_t position = 0;
    for (const auto& [referenceKey, referenceStep] : reference) {
      const auto& node = list.getNodeAt(position++);
      ASSERT_EQ(node.key(), referenceKey);
      ASSERT_EQ(node.value.step, referenceStep);
      // Lookup by key must reach the very node that lookup by position returned, not merely an
      // equal one.
      ASSERT_EQ(list.getNode(referenceKey), &node);
    }
  }
}

TEST(IndexableSkipListTest, PositionOutsideTheListIsARangeError) {
  IntList list(IntCompare(), 7);
  // On an empty list even position 0 is out of range.
  EXPECT_THROW(list.getNodeAt(0), std::out_of_range);
  list.insert(5, 50);
  list.insert(3, 30);
  EXPECT_EQ(list.getNodeAt(0).key(), 3);
  EXPECT_EQ(list.getNodeAt(1).key(), 5);
  EXPECT_THROW(list.getNodeAt(2), std::out_of_range);
  // static_cast<size_t>(-1) is the largest size_t, and it must throw instead of wrapping around.
  EXPECT_THROW(list.getNodeAt(static_cast<size_t>(-1)), std::out_of_range);
}

TEST(IndexableSkipListTest, HeightGrowsOneLevelAtATimeAndStaysCapped) {
  IntList list(IntCompare(), 11);
  EXPECT_EQ(list.height(), 1);
  int maxLevel = 0;
  for (int key = 0; key < 20000; ++key) {
    int before = list.height();
    list.insert(key, key);
    int level = list.getNode(key)->level();
    maxLevel = std::max(maxLevel, level);
    // Each insert raises the height by at most one, a node's level (counted from 0) stays below
    // the height, and the height never passes kMaxHeight.
    ASSERT_LE(list.height() - before, 1);
    ASSERT_LT(level, list.height());
    ASSERT_LE(list.height(), IntList::kMaxHeight);
  }
  // 20000 geometric draws with ratio 1/2 reach the cap of level 11.
  EXPECT_EQ(maxLevel, IntList::kMaxHeight - 1);
  // Because some node reached the top level, the height sits exactly at the cap.
  EXPECT_EQ(list.height(), IntList::kMaxHeight);

  std::map<int, int> reference;
  for (int key = 0; key < 20000; ++key)
    reference[key] = key;
  expectSameAs(list, reference);
}

// With a single node, the height is its level plus one. For example, a node at level 3 gives
// height 4, and deleting it leaves height 3, not 1.
TEST(IndexableSkipListTest, DeletingTheOnlyTallNodeLowersTheHeightOnce) {
  for (uint32_t seed = 0; seed < 50; ++seed) {
    IntList list(IntCompare(), seed);
    list.insert(1, 1);
    int height = list.height();
    int level = list.getNode(1)->level();
    ASSERT_EQ(height, level + 1);
    list.deleteKey(1);
    EXPECT_EQ(list.height(), height > 1 ? height - 1 : 1);
    EXPECT_EQ(list.length(), 0u);
    EXPECT_EQ(list.values().begin(), list.values().end());
  }
}

// Integer keys sort numerically before every text key. Texts sort by code unit, so u"" comes first
// and "B" (0x42) comes before "a" (0x61).
TEST(IndexableSkipListTest, OrdersStoreKeysIntegersFirst) {
  IndexableSkipList<Key, int, decltype(&defaultKeyComparator)> list(&defaultKeyComparator, 3);
  for (Key key : {Key(u"b"), Key(int64_t{10}), Key(u"a"), Key(int64_t{2}), Key(u""),
                  Key(int64_t{1}), Key(u"B")})
    list.insert(key, 0);
  std::vector<Key> order;
  for (size_t i = 0; i < list.length(); ++i)
    order.push_back(list.getNodeAt(i).key());
  EXPECT_EQ(order, (std::vector<Key>{int64_t{1}, int64_t{2}, int64_t{10}, u"", u"B", u"a", u"b"}));
}

// Clear resets both length and height, and the list still accepts inserts afterwards.
TEST(IndexableSkipListTest, ClearEmptiesTheList) {
  IntList list(IntCompare(), 5);
  for (int key = 0; key < 100; ++key)
    list.insert(key, key);
  list.clear();
  EXPECT_EQ(list.length(), 0u);
  EXPECT_EQ(list.height(), 1);
  EXPECT_EQ(list.getNode(3), nullptr);
  list.insert(4, 4);
  EXPECT_EQ(list.getNodeAt(0).value, 4);
}

}  // namespace
}  // namespace pelm
