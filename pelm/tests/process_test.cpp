#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <set>

#include "child_process.h"
#include "store_test_support.h"

namespace pelm {
namespace {

using testing::ChildProcess;
using testing::Note;
using testing::noteText;
using testing::StoreTest;

class ProcessTest : public StoreTest {
 protected:
  // What a second copy of the program does: its own facade over the same
  // folder.
  Box<Note> openInChild(PelmImpl& childFacade) {
    childFacade.registerAdapter(std::make_shared<testing::NoteAdapter>());
    childFacade.init(home);
    return childFacade.openBox<Note>("notes", testing::makeCipher());
  }
};

TEST_F(ProcessTest, BoxHeldByAnotherProcessCannotBeOpened) {
  writeNotes(2);
  ChildProcess child([&](int report) {
    PelmImpl childFacade;
    Box<Note> box = openInChild(childFacade);
    testing::reportByte(report);
    testing::sleepForever();
  });
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.waitForByte());

  EXPECT_THROW(openNotes(), FileSystemError);
  EXPECT_FALSE(facade->isBoxOpen("notes"));

  // The killed holder leaves its lock file behind; it does not block.
  child.kill();
  EXPECT_TRUE(testing::fileExists(lockFile()));
  Box<Note> box = openNotes();
  EXPECT_EQ(box.length(), 2u);
  box.close();
}

// The holder may be in the middle of a compaction: a refused open must not
// delete its compaction file (or touch anything else of the box).
TEST_F(ProcessTest, RefusedOpenLeavesTheHoldersFilesAlone) {
  writeNotes(2);
  ChildProcess child([&](int report) {
    PelmImpl childFacade;
    Box<Note> box = openInChild(childFacade);
    testing::writeBytes(home + "/notes.pelmc", testing::readBytes(boxFile()));
    testing::reportByte(report);
    testing::sleepForever();
  });
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.waitForByte());
  const auto before = testing::folderContents(home);
  ASSERT_EQ(before.count("notes.pelmc"), 1u);

  EXPECT_THROW(openNotes(), FileSystemError);
  EXPECT_EQ(testing::folderContents(home), before);
}

// A writer killed at random moments: every record whose add had returned
// is there after each kill, and the box always opens.
TEST_F(ProcessTest, RecordsWhoseAddReturnedSurviveAKill) {
  std::mt19937 random(20261216);
  std::set<int64_t> returned;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ChildProcess child([&](int report) {
      PelmImpl childFacade;
      Box<Note> box = openInChild(childFacade);
      for (;;) {
        int64_t key = box.add(std::make_shared<Note>(u""));
        box.put(key, std::make_shared<Note>(noteText(key)));
        testing::report(report, &key, sizeof key);
        // Rewrites of one record make obsolete frames, so compactions run.
        box.put(std::u16string(u"scratch"), std::make_shared<Note>(noteText(key)));
      }
    });
    ASSERT_TRUE(child.started());
    const int reportsBeforeKill = std::uniform_int_distribution<int>(0, 12)(random);
    int64_t key;
    for (int i = 0; i < reportsBeforeKill && child.readExactly(&key, sizeof key); ++i)
      returned.insert(key);
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    child.kill();
    while (child.readExactly(&key, sizeof key))
      returned.insert(key);

    Box<Note> box;
    ::testing::internal::CaptureStdout();
    ASSERT_NO_THROW(box = openNotes());
    ::testing::internal::GetCapturedStdout();
    for (int64_t expected : returned) {
      std::shared_ptr<Note> note = box.get(expected);
      ASSERT_NE(note, nullptr) << "record " << expected << " was lost";
      EXPECT_EQ(note->text, noteText(expected));
    }
    for (size_t i = 0; i < box.length(); ++i)
      ASSERT_NE(box.getAt(i), nullptr);
    box.close();
  }
  EXPECT_GT(returned.size(), 30u);
}

}  // namespace
}  // namespace pelm
