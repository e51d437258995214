/*
 * Checks Keystore, the key index of a box, through a FakeBox whose keystore the fixture holds.
 * Frames arrive either one at a time through insert, where a second argument of false loads
 * without announcing anything, or in batches through beginTransaction. Each queued batch is later
 * settled by commitTransaction or cancelTransaction, oldest first, and a cancel restores what the
 * batch replaced. The tests cover the next integer key, the count of frames made obsolete, key
 * order, the live values view, change events that are held until deliverPending, and objects
 * already tied to a box.
 */
#include "box/keystore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_box.h"

namespace pelm {
namespace {

using testing::FakeBox;
using testing::Record;

// Wraps an int in a value frame for the given key.
FramePtr valueFrame(Key key, int value) {
  return Frame::valueFrame(std::move(key), Value(value));
}

class KeystoreTest : public ::testing::Test {
 protected:
  // Every test's box is closed here, so a test that resets `box` has to leave a fresh one behind.
  void TearDown() override { box->close(); }

  // The key's value, or nothing when the key is absent.
  std::optional<Value> valueOf(const Key& key) {
    // get returns null for an absent key, and that null becomes nullopt here.
    FramePtr frame = keystore.get(key);
    return frame ? std::optional<Value>(frame->value) : std::nullopt;
  }
  std::vector<Value> values() {
    std::vector<Value> result;
    // getValues is a view over the live list, so it is copied out before comparing.
    for (const Value& value : keystore.getValues())
      result.push_back(value);
    return result;
  }

  // `box` is declared before `keystore`, so it exists by the time the reference is bound to its
  // keystore.
  std::shared_ptr<FakeBox> box = FakeBox::create("records");
  Keystore& keystore = box->keystore();
};

TEST_F(KeystoreTest, HandsOutTheNextIntegerKey) {
  // A fresh keystore hands out 0, then 1.
  EXPECT_EQ(keystore.autoIncrement(), 0);
  EXPECT_EQ(keystore.autoIncrement(), 1);

  // A keystore with an empty weak_ptr has no box. After loading 3, 41 and 7, the highest integer
  // key seen is 41, so the next key is 42.
  Keystore loaded{std::weak_ptr<BoxBase>()};
  for (int64_t key : {3, 41, 7})
    loaded.insert(valueFrame(key, 0), false);
  // Deleted later, text keys and deletion frames leave the counter alone.
  loaded.insert(Frame::deletion(int64_t{41}), false);
  loaded.insert(Frame::deletion(int64_t{100}), false);
  loaded.insert(valueFrame(u"999", 0), false);
  EXPECT_EQ(loaded.autoIncrement(), 42);
}

TEST_F(KeystoreTest, CountsTheFramesThatNewerFramesMadeObsolete) {
  // Each new frame for key 5 makes the previous one obsolete: three frames give a count of 2.
  for (int value : {1, 2, 3})
    keystore.insert(valueFrame(int64_t{5}, value), false);
  EXPECT_EQ(keystore.deletedEntryCount(), 2);
  EXPECT_EQ(valueOf(int64_t{5}), Value(3));

  // Deleting an absent key returns null and leaves the count alone.
  EXPECT_EQ(keystore.insert(Frame::deletion(int64_t{6}), false), nullptr);
  EXPECT_EQ(keystore.deletedEntryCount(), 2);

  // Deleting key 5 returns the removed frame, and its value frame adds one to the count, so 2
  // becomes 3.
  FramePtr removed = keystore.insert(Frame::deletion(int64_t{5}), false);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->value, Value(3));
  EXPECT_EQ(keystore.deletedEntryCount(), 3);
  EXPECT_EQ(keystore.length(), 0u);

  // Resetting sets the counter back to zero.
  keystore.resetDeletedEntries();
  EXPECT_EQ(keystore.deletedEntryCount(), 0);
}

TEST_F(KeystoreTest, ABatchThatChangesNothingIsNotQueued) {
  keystore.insert(valueFrame(int64_t{1}, 1), false);
  // Deletions of absent keys, integer or text, change nothing, so the batch is refused with false
  // and nothing is queued.
  EXPECT_FALSE(keystore.beginTransaction({Frame::deletion(int64_t{2}), Frame::deletion(u"x")}));
  EXPECT_EQ(keystore.pendingTransactionCount(), 0u);
  EXPECT_TRUE(keystore.beginTransaction({Frame::deletion(int64_t{1})}));
  EXPECT_EQ(keystore.pendingTransactionCount(), 1u);
}

// Two pending batches touch the same key; each write completes or fails in
// turn, oldest first.
struct TwoBatchCase {
  std::string name;
  // nullopt here means the key is absent before both batches.
  std::optional<int> before;  // the key's value before both batches
  std::optional<int> first;   // the first batch's value, or a deletion
  std::optional<int> second;
  bool firstWritten;
  bool secondWritten;
  // The key's final value, where nullopt means the key ends absent.
  std::optional<int> expected;
};

class KeystoreTwoBatchTest : public KeystoreTest,
                             public ::testing::WithParamInterface<TwoBatchCase> {};

// nullopt becomes a deletion of key 7, and any other value a put.
FramePtr batchFrame(std::optional<int> value) {
  return value ? valueFrame(int64_t{7}, *value) : Frame::deletion(int64_t{7});
}

TEST_P(KeystoreTwoBatchTest, KeyEndsAsTheWrittenBatchesLeftIt) {
  const TwoBatchCase& c = GetParam();
  if (c.before)
    keystore.insert(valueFrame(int64_t{7}, *c.before), false);
  // Both batches are queued before either is settled, so each settle call applies to the oldest
  // pending batch.
  ASSERT_TRUE(keystore.beginTransaction({batchFrame(c.first)}));
  ASSERT_TRUE(keystore.beginTransaction({batchFrame(c.second)}));
  c.firstWritten ? keystore.commitTransaction() : keystore.cancelTransaction();
  c.secondWritten ? keystore.commitTransaction() : keystore.cancelTransaction();
  EXPECT_EQ(keystore.pendingTransactionCount(), 0u);
  EXPECT_EQ(valueOf(int64_t{7}), c.expected ? std::optional<Value>(*c.expected) : std::nullopt);
}

// For example, in ReplaceBothFail key 7 holds 0, the batches put 1 and then 2, and both are
// cancelled, so it ends at 0 again. In DeleteThenPutSecondFails the deletion is committed and the
// later put is cancelled, so the key ends absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeystoreTwoBatchTest,
    ::testing::Values(TwoBatchCase{"NewKeyFirstFails", {}, 1, 2, false, true, 2},
                      TwoBatchCase{"NewKeyBothFail", {}, 1, 2, false, false, {}},
                      TwoBatchCase{"NewKeySecondFails", {}, 1, 2, true, false, 1},
                      TwoBatchCase{"NewKeyBothWritten", {}, 1, 2, true, true, 2},
                      TwoBatchCase{"ReplaceFirstFails", 0, 1, 2, false, true, 2},
                      TwoBatchCase{"ReplaceBothFail", 0, 1, 2, false, false, 0},
                      TwoBatchCase{"ReplaceSecondFails", 0, 1, 2, true, false, 1},
                      TwoBatchCase{"DeleteThenPutFirstFails", 0, {}, 2, false, true, 2},
                      TwoBatchCase{"DeleteThenPutBothFail", 0, {}, 2, false, false, 0},
                      TwoBatchCase{"DeleteThenPutSecondFails", 0, {}, 2, true, false, {}},
                      TwoBatchCase{"PutThenDeleteFirstFails", 0, 1, {}, false, true, {}},
                      TwoBatchCase{"PutThenDeleteBothFail", 0, 1, {}, false, false, 0},
                      TwoBatchCase{"PutThenDeleteSecondFails", 0, 1, {}, true, false, 1}),
    [](const auto& info) { return info.param.name; });

// Replacing key 1 counts one obsolete frame, and cancelling keeps that count. autoIncrement still
// gives 3, because key 2 was seen while the batch was pending.
TEST_F(KeystoreTest, ARolledBackBatchKeepsTheCountItRaised) {
  keystore.insert(valueFrame(int64_t{1}, 0), false);
  ASSERT_TRUE(keystore.beginTransaction({valueFrame(int64_t{1}, 1), valueFrame(int64_t{2}, 2)}));
  EXPECT_EQ(keystore.deletedEntryCount(), 1);
  keystore.cancelTransaction();
  EXPECT_EQ(keystore.deletedEntryCount(), 1);
  EXPECT_EQ(valueOf(int64_t{1}), Value(0));
  EXPECT_EQ(valueOf(int64_t{2}), std::nullopt);
  EXPECT_EQ(keystore.autoIncrement(), 3);
}

// Key 1 is put twice and key 2 is put and then deleted within one batch. The cancel must bring
// back key 1's value from before the batch, not an intermediate one, and must leave no key 2.
TEST_F(KeystoreTest, RollingBackABatchThatPutsOneKeyTwiceRestoresTheFrameFromBefore) {
  keystore.insert(valueFrame(int64_t{1}, 0), false);
  ASSERT_TRUE(keystore.beginTransaction({valueFrame(int64_t{1}, 1), valueFrame(int64_t{1}, 2),
                                         valueFrame(int64_t{2}, 1), Frame::deletion(int64_t{2})}));
  keystore.cancelTransaction();
  EXPECT_EQ(values(), std::vector<Value>{Value(0)});
}

TEST_F(KeystoreTest, SettlingWithoutAPendingBatchIsAnError) {
  // Settling with no pending batch throws logic_error, both for commit and for cancel.
  EXPECT_THROW(keystore.commitTransaction(), std::logic_error);
  EXPECT_THROW(keystore.cancelTransaction(), std::logic_error);
}

TEST_F(KeystoreTest, ListsIntegersNumericallyThenTexts) {
  for (Key key : {Key(u"a"), Key(int64_t{10}), Key(int64_t{2}), Key(u"1"), Key(int64_t{1})})
    keystore.insert(Frame::valueFrame(key, Value(keyToString(key) == "a" ? 4 : 0)), false);
  std::vector<Key> order;
  for (const FramePtr& frame : keystore.frames())
    order.push_back(frame->key);
  EXPECT_EQ(order, (std::vector<Key>{int64_t{1}, int64_t{2}, int64_t{10}, u"1", u"a"}));

  EXPECT_EQ(keystore.getAt(keystore.length() - 1)->key, Key(u"a"));
  EXPECT_EQ(keystore.getAt(0)->key, Key(int64_t{1}));
  // A position equal to the length is out of range.
  EXPECT_THROW(keystore.getAt(keystore.length()), std::out_of_range);
  EXPECT_EQ(values().back(), Value(4));
}

// Integers compare numerically and come before every text. Texts compare by code unit, so "10" <
// "2" and "Z" < "a".
TEST_F(KeystoreTest, CompareKeys) {
  struct Case {
    Key a, b;
    int expected;
  } cases[] = {
      {int64_t{2}, int64_t{10}, -1},
      {int64_t{10}, int64_t{2}, 1},
      {int64_t{3}, int64_t{3}, 0},
      {int64_t{99}, u"0", -1},
      {u"0", int64_t{99}, 1},
      {u"10", u"2", -1},
      {u"b", u"a", 1},
      {u"", u"", 0},
      {u"Z", u"a", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(defaultKeyComparator(c.a, c.b), c.expected)
        << keyToString(c.a) << " vs " << keyToString(c.b);
}

TEST_F(KeystoreTest, ValuesAreReadFromTheLiveList) {
  // The view taken on the empty store is empty. After two inserts for key 1 the store holds one
  // value, the latest, 5.
  auto view = keystore.getValues();
  EXPECT_EQ(view.begin(), view.end());
  keystore.insert(valueFrame(int64_t{1}, 1), false);
  EXPECT_EQ(*keystore.getValues().begin(), Value(1));
  keystore.insert(valueFrame(int64_t{1}, 5), false);
  EXPECT_EQ(values(), std::vector<Value>{Value(5)});
}

TEST_F(KeystoreTest, ChangesAreAnnouncedLaterAndOnlyWhenSomethingChanged) {
  std::vector<BoxEvent> seen;
  keystore.notifier().listen([&](const BoxEvent& event) { seen.push_back(event); });

  // Loading with false queues no events. A deletion that removes nothing queues none either, and
  // nothing is delivered until deliverPending.
  keystore.insert(valueFrame(int64_t{1}, 1), false);  // loading announces nothing
  keystore.insert(valueFrame(int64_t{2}, 2));
  keystore.insert(Frame::deletion(int64_t{9}));  // removed nothing
  keystore.insert(Frame::deletion(int64_t{1}));
  EXPECT_TRUE(seen.empty());

  keystore.notifier().deliverPending();
  EXPECT_EQ(seen, (std::vector<BoxEvent>{{int64_t{2}, Value(2)}, {int64_t{1}, std::nullopt}}));

  seen.clear();
  // A cancelled batch announces its own two changes first, then the rollback: key 2 back to 2 and
  // key 4 removed.
  ASSERT_TRUE(keystore.beginTransaction({valueFrame(int64_t{2}, 3), valueFrame(int64_t{4}, 4)}));
  keystore.cancelTransaction();
  keystore.notifier().deliverPending();
  EXPECT_EQ(seen, (std::vector<BoxEvent>{{int64_t{2}, Value(3)},
                                         {int64_t{4}, Value(4)},
                                         {int64_t{2}, Value(2)},
                                         {int64_t{4}, std::nullopt}}));

  seen.clear();
  keystore.insert(valueFrame(int64_t{5}, 5));
  // Closing drops the pending event for key 5, and an insert after close queues nothing.
  keystore.close();
  keystore.insert(valueFrame(int64_t{6}, 6));
  keystore.notifier().deliverPending();
  EXPECT_TRUE(seen.empty());
}

TEST_F(KeystoreTest, EventsWithNobodyListeningAreDropped) {
  keystore.insert(valueFrame(int64_t{1}, 1));
  // With no listener, events are not kept at all.
  EXPECT_EQ(keystore.notifier().pendingCount(), 0u);
}

TEST_F(KeystoreTest, AnObjectOfAnotherBoxLeavesTheIndexAsItWas) {
  auto other = FakeBox::create("other");
  auto record = std::make_shared<Record>(1);
  other->put(int64_t{0}, Value(record));

  keystore.insert(valueFrame(int64_t{3}, 3), false);
  // The record already belongs to `other`, so the batch throws PelmError and leaves nothing
  // behind. No batch is pending, key 3 keeps its value, and no obsolete frame is counted.
  EXPECT_THROW(keystore.beginTransaction({Frame::valueFrame(int64_t{3}, Value(record))}),
               PelmError);
  EXPECT_EQ(keystore.pendingTransactionCount(), 0u);
  EXPECT_EQ(valueOf(int64_t{3}), Value(3));
  EXPECT_EQ(keystore.deletedEntryCount(), 0);
  other->close();
}

TEST_F(KeystoreTest, ClearDropsTheValuesButObjectsKeepTheirBox) {
  auto record = std::make_shared<Record>(1);
  box->put(int64_t{0}, Value(record));
  std::weak_ptr<BoxBase> weakBox = box;
  // Closing empties the keystore, but the record still reports the box it belonged to and its key.
  box->close();
  EXPECT_EQ(keystore.length(), 0u);
  EXPECT_EQ(record->box(), weakBox.lock());
  EXPECT_EQ(record->key(), Key(int64_t{0}));

  // Once the record goes, nothing keeps the closed box alive.
  record.reset();
  box.reset();
  EXPECT_TRUE(weakBox.expired());
  box = FakeBox::create("again");  // for TearDown
}

}  // namespace
}  // namespace pelm
