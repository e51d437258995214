/*
 * Tests how a stored object tracks the box and key it belongs to, and how a list of keys over a
 * named box builds its elements and counts its links to them. Each test works on FakeBox instances
 * kept by name in a map. SetUp installs the resolver that lists use to find a box by name,
 * returning null for a name that is missing or closed. TearDown removes the resolver and closes
 * every box. PelmListTest also stores records numbered 0 to 3 under keys 0 to 3 before each test.
 */
#include "pelm/pelm_object.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fake_box.h"
#include "object/pelm_list_impl.h"
#include "object/pelm_object_internal.h"

namespace pelm {
namespace {

using testing::FakeBox;
using testing::Record;

using RecordPtr = std::shared_ptr<Record>;

// Returns the message of a PelmError, or "(no error)" when nothing is thrown. Any other exception
// type propagates, so such a test fails by throwing rather than by a mismatched string.
std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PelmError& error) {
    return error.message();
  }
  return "(no error)";
}

class PelmObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures this, so TearDown must clear the resolver before the fixture is gone.
    setPelmListBoxResolver([this](const std::string& name) -> std::shared_ptr<BoxBase> {
      auto found = boxes.find(name);
      return found == boxes.end() || !found->second->isOpen() ? nullptr : found->second;
    });
  }
  void TearDown() override {
    setPelmListBoxResolver(nullptr);
    for (auto& [name, box] : boxes)
      box->close();
  }

  // Replacing a name drops the earlier box from the map without closing it.
  std::shared_ptr<FakeBox> open(const std::string& name) {
    return boxes[name] = FakeBox::create(name);
  }

  std::map<std::string, std::shared_ptr<FakeBox>> boxes;
  // Declared after boxes, so the map is already constructed when open runs in this initializer.
  std::shared_ptr<FakeBox> box = open("records");
};

TEST_F(PelmObjectTest, AnObjectEntersItsBoxWhenTheIndexTakesItIn) {
  auto record = std::make_shared<Record>(1);
  EXPECT_EQ(record->box(), nullptr);
  EXPECT_EQ(record->key(), std::nullopt);

  int64_t key = box->add(Value(record));
  EXPECT_EQ(record->box(), box);
  EXPECT_EQ(record->key(), Key(key));
}

TEST_F(PelmObjectTest, StoringTheSameObjectUnderItsOwnKeyAgainKeepsIt) {
  auto record = std::make_shared<Record>(1);
  box->put(int64_t{4}, Value(record));
  box->put(int64_t{4}, Value(record));
  EXPECT_EQ(record->box(), box);
  EXPECT_EQ(record->key(), Key(int64_t{4}));
  // The second put of the same object still writes a new frame, which leaves the first one counted
  // as deleted.
  EXPECT_EQ(box->keystore().deletedEntryCount(), 1);
}

TEST_F(PelmObjectTest, AnObjectBelongsToOneBoxAndOneKey) {
  auto record = std::make_shared<Record>(1);
  box->put(int64_t{1}, Value(record));
  auto other = open("other");

  EXPECT_EQ(errorOf([&] { other->put(int64_t{1}, Value(record)); }),
            "The same instance of an PelmObject cannot be stored in two different boxes.");
  EXPECT_EQ(errorOf([&] { box->put(int64_t{2}, Value(record)); }),
            "The same instance of an PelmObject cannot be stored with two different keys (\"1\" "
            "and \"2\").");
  EXPECT_EQ(errorOf([&] { box->put(u"a", Value(record)); }),
            "The same instance of an PelmObject cannot be stored with two different keys (\"1\" "
            "and \"a\").");
  // Each refused put left both boxes unchanged and the object kept its first box and key.
  EXPECT_FALSE(other->containsKey(int64_t{1}));
  EXPECT_FALSE(box->containsKey(int64_t{2}));
  EXPECT_EQ(record->box(), box);
  EXPECT_EQ(record->key(), Key(int64_t{1}));
}

TEST_F(PelmObjectTest, AnObjectLeavesItsBoxWhenReplacedOrDeleted) {
  auto replaced = std::make_shared<Record>(1);
  box->put(int64_t{1}, Value(replaced));
  box->put(int64_t{1}, Value(std::make_shared<Record>(2)));
  EXPECT_EQ(replaced->box(), nullptr);
  EXPECT_EQ(replaced->key(), std::nullopt);

  auto deleted = std::make_shared<Record>(3);
  box->put(int64_t{2}, Value(deleted));
  deleted->deleteFromBox();
  EXPECT_EQ(deleted->box(), nullptr);
  EXPECT_EQ(deleted->key(), std::nullopt);
  EXPECT_FALSE(box->containsKey(int64_t{2}));

  // A failed deletion puts the frame back, but the object stays out.
  auto kept = std::make_shared<Record>(4);
  box->put(int64_t{3}, Value(kept));
  // Makes the write of the deletion throw runtime_error.
  box->failNextWrite = true;
  EXPECT_THROW(kept->deleteFromBox(), std::runtime_error);
  EXPECT_TRUE(box->containsKey(int64_t{3}));
  EXPECT_EQ(kept->box(), nullptr);
}

TEST_F(PelmObjectTest, DeletingNeedsAnOpenBox) {
  auto record = std::make_shared<Record>(1);
  EXPECT_EQ(errorOf([&] { record->deleteFromBox(); }), "This object is currently not in a box.");

  box->put(int64_t{1}, Value(record));
  box->close();
  // Closing the box does not clear the object's box. The deletion then fails on the closed box
  // instead of on a missing one.
  EXPECT_EQ(record->box(), box);
  EXPECT_EQ(errorOf([&] { record->deleteFromBox(); }), "Box has already been closed.");
}

TEST_F(PelmObjectTest, ACopyStartsInNoBox) {
  auto record = std::make_shared<Record>(1);
  box->put(int64_t{1}, Value(record));
  auto copy = std::make_shared<Record>(*record);
  EXPECT_EQ(copy->box(), nullptr);
  EXPECT_EQ(copy->n, 1);
  box->put(int64_t{2}, Value(copy));
  EXPECT_EQ(record->key(), Key(int64_t{1}));

  *copy = *record;
  // The assignment copied n but not membership: copy keeps its own key 2 and record keeps 1.
  EXPECT_EQ(copy->key(), Key(int64_t{2}));
}

TEST_F(PelmObjectTest, ListLinksAreCountedAndRemovedAtZero) {
  auto record = std::make_shared<Record>(1);
  auto list = std::static_pointer_cast<PelmListImpl>(makePelmList("records", {}));
  // Linking is refused while the object is in no box.
  EXPECT_EQ(errorOf([&] { PelmObjectInternal::linkPelmList(*record, list); }),
            "This object is currently not in a box.");

  box->put(int64_t{1}, Value(record));
  PelmObjectInternal::linkPelmList(*record, list);
  PelmObjectInternal::linkPelmList(*record, list);
  // Links are counted per list, so two links to the same list give 2, and the entry goes at zero.
  EXPECT_EQ(PelmObjectInternal::linkCount(*record, *list), 2);
  PelmObjectInternal::unlinkPelmList(*record, *list);
  EXPECT_EQ(PelmObjectInternal::linkCount(*record, *list), 1);
  PelmObjectInternal::unlinkPelmList(*record, *list);
  EXPECT_FALSE(PelmObjectInternal::isLinkedTo(*record, *list));
  PelmObjectInternal::unlinkPelmList(*record, *list);  // not linked: nothing happens
  EXPECT_EQ(PelmObjectInternal::linkCount(*record, *list), 0);
}

class PelmListTest : public PelmObjectTest {
 protected:
  void SetUp() override {
    PelmObjectTest::SetUp();
    for (int n = 0; n < 4; ++n) {
      records.push_back(std::make_shared<Record>(n));
      box->put(int64_t{n}, Value(records.back()));
    }
  }
  // The default name makes the list resolve to the fixture's box.
  std::shared_ptr<PelmListImpl> listOf(std::vector<Key> keys, std::string name = "records") {
    return std::static_pointer_cast<PelmListImpl>(makePelmList(std::move(name), std::move(keys)));
  }
  // Iterating makes the list build its elements through the resolver.
  static std::vector<int> numbers(PelmListImpl& list) {
    std::vector<int> result;
    for (const PelmObjectPtr& object : list)
      result.push_back(std::static_pointer_cast<Record>(object)->n);
    return result;
  }

  std::vector<RecordPtr> records;
};

TEST_F(PelmListTest, ElementsComeFromTheOpenBoxSkippingMissingKeys) {
  // With keys 2, 9, 0, 2, key 9 has no record and is skipped, while key 2 yields record 2 twice.
  // That gives numbers 2, 0, 2, length 3, and two links to record 2.
  auto list = listOf({int64_t{2}, int64_t{9}, int64_t{0}, int64_t{2}});
  EXPECT_EQ(list->keys().size(), 4u);  // not built yet: the stored keys
  EXPECT_EQ(numbers(*list), (std::vector<int>{2, 0, 2}));
  EXPECT_EQ(list->length(), 3u);
  EXPECT_EQ((*list)[1], records[0]);
  EXPECT_THROW(list->at(3), std::out_of_range);
  EXPECT_EQ(PelmObjectInternal::linkCount(*records[2], *list), 2);
  EXPECT_EQ(list->keys(), (std::vector<Key>{int64_t{2}, int64_t{0}, int64_t{2}}));
}

TEST_F(PelmListTest, NeedsItsBoxOpen) {
  EXPECT_EQ(errorOf([&] { listOf({int64_t{1}}, "missing")->length(); }),
            "To use this list, you have to open the box \"missing\" first.");
  auto list = listOf({int64_t{1}});
  list->length();
  box->close();
  // The resolved box stays the list's box; its elements are built already.
  EXPECT_EQ(list->length(), 1u);
  // A list built only now resolves the closed box to null and fails.
  EXPECT_EQ(errorOf([&] { listOf({int64_t{1}})->length(); }),
            "To use this list, you have to open the box \"records\" first.");
}

TEST_F(PelmListTest, TakesOnlyObjectsOfItsBox) {
  auto list = listOf({int64_t{0}});
  auto stranger = std::make_shared<Record>(9);
  open("other")->put(int64_t{0}, Value(stranger));
  const std::string message = "PelmObjects needs to be in the box \"records\".";
  EXPECT_EQ(errorOf([&] { list->add(stranger); }), message);
  EXPECT_EQ(errorOf([&] { list->set(0, stranger); }), message);
  // An object that is in no box at all is refused with the same message.
  EXPECT_EQ(errorOf([&] { list->add(std::make_shared<Record>(8)); }), message);
  EXPECT_EQ(numbers(*list), std::vector<int>{0});
}

TEST_F(PelmListTest, ChangesKeepTheLinksCounted) {
  auto list = listOf({int64_t{0}, int64_t{1}});
  list->add(records[2]);
  EXPECT_TRUE(PelmObjectInternal::isLinkedTo(*records[2], *list));

  list->set(0, records[3]);
  EXPECT_FALSE(PelmObjectInternal::isLinkedTo(*records[0], *list));
  EXPECT_TRUE(PelmObjectInternal::isLinkedTo(*records[3], *list));
  // Index 3 is out of range because the list holds three elements.
  EXPECT_THROW(list->set(3, records[0]), std::out_of_range);

  // Shrinking unlinks the dropped records 1 and 2. Growing is refused with invalid_argument.
  list->setLength(1);
  EXPECT_EQ(numbers(*list), std::vector<int>{3});
  EXPECT_FALSE(PelmObjectInternal::isLinkedTo(*records[1], *list));
  EXPECT_FALSE(PelmObjectInternal::isLinkedTo(*records[2], *list));
  EXPECT_THROW(list->setLength(2), std::invalid_argument);
}

TEST_F(PelmListTest, AnElementThatLeavesItsBoxLeavesTheList) {
  auto list = listOf({int64_t{0}, int64_t{1}, int64_t{2}});
  // Builds the elements first, so the deletion and the replacement below act on linked records.
  list->length();
  records[1]->deleteFromBox();
  // The record under key 2 is replaced, so it leaves its box and therefore the list.
  box->put(int64_t{2}, Value(std::make_shared<Record>(7)));
  EXPECT_EQ(list->keys(), std::vector<Key>{int64_t{0}});
  EXPECT_EQ(numbers(*list), std::vector<int>{0});
}

TEST_F(PelmListTest, ForEachNoticesALengthChange) {
  auto list = listOf({int64_t{0}, int64_t{1}});
  std::vector<int> seen;
  list->forEach([&](const PelmObjectPtr& object) {
    seen.push_back(std::static_pointer_cast<Record>(object)->n);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  // Adding inside the callback changes the length, which forEach detects and reports with
  // logic_error.
  EXPECT_THROW(list->forEach([&](const PelmObjectPtr&) { list->add(records[3]); }),
               std::logic_error);
}

}  // namespace
}  // namespace pelm
