/*
 * Exercises boxes through the facade that StoreTest sets up: adding, reading and deleting notes,
 * reopening to see what reached the file, case-insensitive names, closing, type clashes and
 * refused keys. Several tests inject a write failure and then check that both the open box and the
 * file read back on reopening still hold the old records. The last test checks the default
 * compaction rule on its own.
 */
#include <gtest/gtest.h>

#include "box/box_base_impl.h"
#include "pelm/error.h"
#include "store_test_support.h"

namespace pelm {
namespace {

using testing::Note;
using testing::noteText;
using testing::StoreTest;

class OtherRecord : public PelmObject {};

// Runs call and returns the message of the PelmError it throws. If nothing is thrown it returns a
// fixed text, so the comparison shows what happened. Other exceptions pass through.
std::string pelmMessage(const std::function<void()>& call) {
  try {
    call();
  } catch (const PelmError& error) {
    return error.message();
  }
  return "(no PelmError)";
}

class BoxTest : public StoreTest {};

TEST_F(BoxTest, AddsReadsAndDeletesInKeyOrder) {
  Box<Note> box = openNotes();
  EXPECT_EQ(box.length(), 0u);
  EXPECT_TRUE(box.values().empty());
  EXPECT_THROW(box.getAt(0), std::out_of_range);

  auto first = std::make_shared<Note>(u"first");
  // Automatic keys continue past the highest integer key: 0, then 1, then 11 after the put at 10.
  EXPECT_EQ(box.add(first), 0);
  EXPECT_EQ(box.add(std::make_shared<Note>(u"second")), 1);
  box.put(int64_t{10}, std::make_shared<Note>(u"ten"));
  EXPECT_EQ(box.add(std::make_shared<Note>(u"eleven")), 11);
  EXPECT_EQ(first->box(), box.impl());
  EXPECT_EQ(first->key(), Key(int64_t{0}));

  std::vector<std::u16string> texts;
  for (auto& note : box.values())
    texts.push_back(note->text);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"first", u"second", u"ten", u"eleven"}));
  // Positions follow key order, so index 3 is the record under key 11.
  EXPECT_EQ(box.getAt(3)->text, u"eleven");
  EXPECT_EQ(box.get(int64_t{10})->text, u"ten");
  EXPECT_EQ(box.get(int64_t{5}), nullptr);

  first->deleteFromBox();
  EXPECT_EQ(first->box(), nullptr);
  box.deleteKey(int64_t{99});  // not held: nothing written
  EXPECT_EQ(box.length(), 3u);
  box.close();

  Box<Note> again = openNotes();
  EXPECT_EQ(again.length(), 3u);
  EXPECT_EQ(again.get(int64_t{1})->text, u"second");
  EXPECT_EQ(again.get(int64_t{1})->box(), again.impl());
  // After reopening, the counter resumes past 11, the highest key read back from the file.
  EXPECT_EQ(again.add(std::make_shared<Note>(u"next")), 12);
}

TEST_F(BoxTest, NamesDifferingOnlyInCaseReachOneBox) {
  Box<Note> a = facade->openBox<Note>("annualTradingLevel", cipher);
  // A second open with another case and another cipher yields the same impl. Both the stored name
  // and the file name are lower case.
  Box<Note> b = facade->openBox<Note>("AnnualTradingLevel", testing::makeCipher(99));
  EXPECT_EQ(a.impl(), b.impl());
  EXPECT_EQ(a.name(), "annualtradinglevel");
  EXPECT_TRUE(facade->isBoxOpen("ANNUALTRADINGLEVEL"));
  EXPECT_EQ(facade->box<Note>("AnnualTradingLevel").impl(), a.impl());
  EXPECT_TRUE(testing::fileExists(boxFile("annualtradinglevel")));
  a.close();
}

TEST_F(BoxTest, ClosedBoxRefusesEveryOperation) {
  Box<Note> box = openNotes();
  // Two handles on one box: closing through box must close it for shared as well.
  Box<Note> shared = openNotes();
  box.add(std::make_shared<Note>(u"kept"));
  box.close();
  EXPECT_FALSE(facade->isBoxOpen("notes"));
  EXPECT_FALSE(testing::fileExists(lockFile()));

  const std::string closed = "Box has already been closed.";
  auto note = std::make_shared<Note>(u"x");
  std::vector<std::function<void()>> calls = {
      [&] { shared.get(int64_t{0}); },
      [&] { shared.getAt(0); },
      [&] { shared.values(); },
      [&] { shared.length(); },
      [&] { shared.containsKey(int64_t{0}); },
      [&] { shared.add(note); },
      [&] { shared.put(int64_t{3}, note); },
      [&] { shared.deleteKey(int64_t{0}); },
      [&] { shared.compact(); },
  };
  for (size_t i = 0; i < calls.size(); ++i)
    EXPECT_EQ(pelmMessage(calls[i]), closed) << "call " << i;
  shared.close();  // closing again does nothing
  EXPECT_EQ(pelmMessage([&] { facade->box<Note>("notes"); }),
            "Box not found. Did you forget to call Pelm.openBox()?");
}

TEST_F(BoxTest, ReportsAnOpenBoxOfAnotherType) {
  Box<Note> box = openNotes();
  // Looking up "Notes" finds the open box despite the case. The message names the box in lower
  // case along with its actual record type.
  std::string message = pelmMessage([&] { facade->box<OtherRecord>("Notes"); });
  EXPECT_EQ(message, "The box \"notes\" is already open and of type Box<pelm::testing::Note>.");
  EXPECT_EQ(pelmMessage([&] { facade->openBox<OtherRecord>("notes", cipher); }), message);
  box.close();
}

TEST_F(BoxTest, OpeningWithoutAHomeFolderFailsAndTouchesNothing) {
  PelmImpl bare(fs);
  EXPECT_EQ(pelmMessage([&] { bare.openBox<Note>("notes", cipher); }),
            "You need to initialize Pelm or provide a path to store the box.");
  EXPECT_FALSE(bare.isBoxOpen("notes"));
  // The failed open must not create the home folder.
  EXPECT_FALSE(testing::fileExists(home));
}

TEST_F(BoxTest, ClosedBoxLetsGoOfItsRecords) {
  std::weak_ptr<BoxImpl> weakBox;
  std::shared_ptr<Note> note;
  {
    Box<Note> box = openNotes();
    note = std::make_shared<Note>(u"held");
    box.add(note);
    weakBox = box.impl();
    box.close();
  }
  // The record still names its box, but the box no longer holds the record.
  EXPECT_EQ(note->box(), weakBox.lock());
  // Only the test's own pointer is left, so closing dropped the box's reference to the record.
  EXPECT_EQ(note.use_count(), 1);
}

TEST_F(BoxTest, FacadeKnowsTheBuiltInAdaptersFromTheStart) {
  // Built-in type ids are known before any box is opened.
  for (int typeId : {18, 16, 17})
    EXPECT_NE(facade->findAdapterForTypeId(typeId), nullptr) << typeId;
  Box<Note> box = openNotes();
  // The last three digits are zero, so nothing is lost when the value is divided by 1000, and it
  // reads back equal.
  const DateTime stamp{1700000000123000, true};
  box.impl()->put(int64_t{4}, Value(stamp));
  box.close();
  Box<Note> again = openNotes();
  EXPECT_EQ(again.impl()->get(int64_t{4}), Value(stamp));
  again.close();
}

TEST_F(BoxTest, FailedDeletionKeepsTheRecord) {
  writeNotes(2);
  Box<Note> box = openNotes();
  // Arms a write failure so that the deletion's write throws FileSystemError.
  fs->failNth(testing::FaultInjectingFileSystem::Operation::write, 1);
  EXPECT_THROW(box.deleteKey(int64_t{1}), FileSystemError);
  // The record stays in memory as well as in the file.
  EXPECT_EQ(box.get(int64_t{1})->text, noteText(1));
  box.close();
  Box<Note> again = openNotes();
  EXPECT_EQ(again.length(), 2u);
  again.close();
}

// A replacement is one batch: it lands whole or not at all, so the record is
// never missing from the file.
TEST_F(BoxTest, ReplacementIsOneBatch) {
  writeNotes(2);
  Box<Note> box = openNotes();
  fs->failNth(testing::FaultInjectingFileSystem::Operation::write, 1);
  EXPECT_THROW(box.addAndDeleteAll(std::make_shared<Note>(u"new"), {int64_t{1}}), FileSystemError);
  // Neither half of the batch took effect: there are still 2 records, and key 1 is intact.
  EXPECT_EQ(box.length(), 2u);
  EXPECT_EQ(box.get(int64_t{1})->text, noteText(1));

  const int64_t key = box.addAndDeleteAll(std::make_shared<Note>(u"new"), {int64_t{1}});
  box.close();
  Box<Note> again = openNotes();
  // One record added and one deleted leaves 2, with key 1 gone.
  EXPECT_EQ(again.length(), 2u);
  EXPECT_FALSE(again.containsKey(int64_t{1}));
  EXPECT_EQ(again.get(key)->text, u"new");
  again.close();
}

// A key the file cannot hold is refused before anything changes: the index,
// the file and the counter that add() takes its keys from.
TEST_F(BoxTest, RefusedPutChangesNothing) {
  struct Case {
    const char* name;
    Key key;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {"2^32", Key{int64_t{1} << 32},
            "Cannot store the key 4294967296: integer keys lie from 0 to 4294967295."},
           {"negative", Key{int64_t{-1}},
            "Cannot store the key -1: integer keys lie from 0 to 4294967295."},
           {"256 characters", Key{std::u16string(256, u'k')},
            "Cannot store a key of 256 characters: text keys have at most 255."},
           {"beyond U+00FF", Key{std::u16string(u"\u0645")},
            "Cannot store the key \"\xd9\x85\": text keys hold only characters U+0000 to U+00FF."},
       }) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh home holding two notes, so the snapshot covers only those
    // records.
    std::filesystem::remove_all(home);
    writeNotes(2);
    const std::vector<uint8_t> before = testing::readBytes(boxFile());
    Box<Note> box = openNotes();
    EXPECT_EQ(pelmMessage([&] { box.put(c.key, std::make_shared<Note>(u"refused")); }), c.message);
    EXPECT_EQ(box.length(), 2u);
    EXPECT_FALSE(box.containsKey(c.key));
    EXPECT_EQ(testing::readBytes(boxFile()), before);
    // add still returns 2, one past the highest stored key, so the refused key did not move the
    // counter.
    EXPECT_EQ(box.add(std::make_shared<Note>(u"next")), 2);
    box.close();
  }
}

// One row of the rule table: live entries, obsolete entries, and whether compaction is expected.
struct CompactionCase {
  int64_t entries;
  int64_t deleted;
  bool compacts;
};

TEST(DefaultCompactionStrategyTest, CompactsBeyond60ObsoleteAndOver15Percent) {
  // 61 obsolete against 406 entries is 0.1502, just over 15 percent, and compacts; against 407 it
  // is 0.1499 and does not. 60 never compacts, even with 0 entries, while 61 with 0 entries does.
  for (auto [entries, deleted, compacts] : std::vector<CompactionCase>{{0, 60, false},
                                                                       {10, 60, false},
                                                                       {406, 61, true},
                                                                       {407, 61, false},
                                                                       {0, 61, true},
                                                                       {1000, 151, true}})
    EXPECT_EQ(defaultCompactionStrategy(entries, deleted), compacts)
        << entries << " entries, " << deleted << " deleted";
}

}  // namespace
}  // namespace pelm
