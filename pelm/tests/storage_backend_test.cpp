/*
 * Exercises the storage backend through the `Box<Note>` facade that `StoreTest` sets up over a
 * fault-injecting file system. The tests cover first open, file modes, leftover and lone
 * compaction files, cutting torn tails, refusing to open when the file grows while being read or
 * when another key is used, moving unreadable files aside, skipping damaged frames, compaction
 * layout, and rollback after failed writes and reads. Small helpers reach behind the facade into
 * `BoxBaseImpl` and `StorageBackendVm` to read frame offsets and the write offset. Many checks run
 * once per read chunk size, and recovery reports are read from the fixture's `recoveries` list.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "backend/frame_io_helper.h"
#include "backend/storage_backend_vm.h"
#include "box/box_base_impl.h"
#include "pelm/error.h"
#include "store_test_support.h"

namespace pelm {
namespace {

using testing::FaultInjectingFileSystem;
using testing::fileExists;
using testing::folderContents;
using testing::Note;
using testing::noteText;
using testing::readBytes;
using testing::StoreTest;
using testing::writeBytes;
using Operation = FaultInjectingFileSystem::Operation;

// The reference form of `dynamic_cast` throws `std::bad_cast` if the box's implementation is
// another type, so a wrong setup fails the test instead of reading garbage.
BoxBaseImpl& impl(Box<Note>& box) {
  return dynamic_cast<BoxBaseImpl&>(*box.impl());
}

// Gives the offset where the backend appends its next frame. Tests compare it with the file's size
// after recovery, rollback and compaction.
int64_t writeOffset(Box<Note>& box) {
  return dynamic_cast<const StorageBackendVm&>(impl(box).backend()).writeOffset();
}

// The live frames, by file position.
std::vector<FramePtr> framesByOffset(Box<Note>& box) {
  // The keystore's iteration order is not file order, so the frames are copied out and sorted by
  // offset. That makes `back()` the frame that ends the file.
  std::vector<FramePtr> frames;
  for (const FramePtr& frame : impl(box).keystore().frames())
    frames.push_back(frame);
  std::sort(frames.begin(), frames.end(),
            [](const FramePtr& a, const FramePtr& b) { return a->offset < b->offset; });
  return frames;
}

// `std::get` throws `std::bad_variant_access` on a key that is not an `int64_t`. Comparing the
// result with ascending lists relies on the keystore's iteration order.
std::vector<int64_t> keysOf(Box<Note>& box) {
  std::vector<int64_t> keys;
  for (const FramePtr& frame : impl(box).keystore().frames())
    keys.push_back(std::get<int64_t>(frame->key));
  return keys;
}

class StorageBackendTest : public StoreTest {};

// Loading reads the box file in chunks; tiny ones make every frame span
// several, and each must load exactly as the file read in one piece.
template <class Check>
void forEachReadChunkSize(Check check) {
  // Its destructor passes 0 to `setReadChunkSize` when the function leaves, including by
  // exception, so later tests do not inherit a tiny chunk size.
  struct DefaultAgain {
    ~DefaultAgain() { FrameIoHelper::setReadChunkSize(0); }
  } defaultAgain;
  // The default size runs first. One byte splits every frame header across reads, and 7 and 64
  // give boundaries that fall at odd places inside frames.
  for (size_t chunkSize :
       {FrameIoHelper::kDefaultReadChunkSize, size_t{1}, size_t{7}, size_t{64}}) {
    SCOPED_TRACE("read in chunks of " + std::to_string(chunkSize));
    FrameIoHelper::setReadChunkSize(chunkSize);
    check();
  }
}

TEST_F(StorageBackendTest, FirstOpenCreatesTheFolderAndEmptyFiles) {
  ASSERT_FALSE(fileExists(home));
  Box<Note> box;
  EXPECT_EQ(openCapturing(box), "");
  EXPECT_TRUE(fileExists(boxFile()));
  EXPECT_TRUE(readBytes(boxFile()).empty());
  EXPECT_TRUE(fileExists(lockFile()));
  // A fresh, empty box appends its first frame at offset 0.
  EXPECT_EQ(writeOffset(box), 0);
  box.close();
  // Closing removes only the lock; the empty box file stays for the next open.
  EXPECT_FALSE(fileExists(lockFile()));
  EXPECT_TRUE(fileExists(boxFile()));
}

mode_t modeOf(const std::string& path) {
  struct stat info {};
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits. A failed `stat` gives
  // 0, so a missing path fails the mode checks instead of passing.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Whatever the umask, no other account can read the store's folders or
// files, the compacted box file included.
TEST_F(StorageBackendTest, FoldersAndFilesArePrivate) {
  // With the umask at 0, the modes checked below are exactly what the code asks for, not what the
  // process's umask leaves.
  const mode_t previous = ::umask(0);
  Box<Note> box = openNotes();
  // The parent of `home` is created by the open too, and it must also be private.
  EXPECT_EQ(modeOf(folder.file("home")), 0700u);
  EXPECT_EQ(modeOf(home), 0700u);
  EXPECT_EQ(modeOf(boxFile()), 0600u);
  EXPECT_EQ(modeOf(lockFile()), 0600u);
  for (int i = 0; i < 100; ++i)
    box.add(std::make_shared<Note>(noteText(i)));
  for (int64_t key = 0; key < 61; ++key)
    box.deleteKey(key);
  ::umask(previous);
  EXPECT_FALSE(fileExists(home + "/notes.pelmc"));
  // Twelve-character notes in 100 live frames would pass this bound, so the smaller size shows the
  // compaction ran.
  EXPECT_LT(readBytes(boxFile()).size(), 100u * 40u) << "compacted";
  EXPECT_EQ(modeOf(boxFile()), 0600u);
  box.close();
}

TEST_F(StorageBackendTest, LeftoverCompactionFileIsDroppedBesideABoxFile) {
  writeNotes(3);
  // A compaction file next to a box file is dropped without any console message; the box file's
  // three records win.
  writeBytes(home + "/notes.pelmc", {1, 2, 3, 4, 5});
  Box<Note> box;
  EXPECT_EQ(openCapturing(box), "");
  EXPECT_FALSE(fileExists(home + "/notes.pelmc"));
  EXPECT_EQ(box.length(), 3u);
  box.close();
}

TEST_F(StorageBackendTest, CompactionFileAloneBecomesTheBoxFile) {
  writeNotes(3);
  std::filesystem::rename(boxFile(), home + "/notes.pelmc");
  Box<Note> box;
  // With no box file, the compaction file is renamed into place and the open says so.
  EXPECT_EQ(openCapturing(box), "Restoring compacted file.\n");
  EXPECT_FALSE(fileExists(home + "/notes.pelmc"));
  EXPECT_EQ(box.length(), 3u);
  EXPECT_EQ(box.get(int64_t{2})->text, noteText(2));
  box.close();
}

TEST_F(StorageBackendTest, TornTailIsCutAndTheNextRecordStartsThere) {
  writeNotes(3);
  const std::vector<uint8_t> whole = readBytes(boxFile());
  int64_t goodEnd;
  {
    Box<Note> box = openNotes();
    // The last frame's offset is where the second frame ends, so it is also where a cut inside the
    // third frame leaves the file.
    goodEnd = framesByOffset(box).back()->offset;
    box.close();
  }

  // Every cut inside the last frame, then one to three stray bytes.
  std::vector<std::vector<uint8_t>> images;
  // The prefixes run from one byte into the third frame up to one byte short of the whole file.
  // Each leaves the third frame torn.
  for (size_t cut = static_cast<size_t>(goodEnd) + 1; cut < whole.size(); ++cut)
    images.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
  for (size_t stray = 1; stray <= 3; ++stray) {
    images.push_back(whole);
    // Appending 1 to 3 bytes of 0xEE after the intact third frame gives a tail too short to be a
    // frame.
    images.back().insert(images.back().end(), stray, 0xEE);
  }

  forEachReadChunkSize([&] {
    for (const auto& image : images) {
      SCOPED_TRACE("image of " + std::to_string(image.size()) + " bytes");
      writeBytes(boxFile(), image);
      const bool stray = image.size() > whole.size();
      // Example: for a stray tail the file goes back to its intact length with 3 records; for a
      // cut it goes back to `goodEnd` with 2 records. Either way, one `tornTail` drop covers
      // everything from `cutTo` to the image's end.
      const int64_t cutTo = stray ? static_cast<int64_t>(whole.size()) : goodEnd;
      Box<Note> box;
      EXPECT_EQ(openCapturing(box), "Recovering corrupted box.\n");
      EXPECT_EQ(box.length(), stray ? 3u : 2u);
      EXPECT_EQ(box.get(int64_t{1})->text, noteText(1));
      EXPECT_EQ(static_cast<int64_t>(readBytes(boxFile()).size()), cutTo);
      EXPECT_EQ(writeOffset(box), cutTo);
      ASSERT_FALSE(recoveries.empty());
      EXPECT_EQ(recoveries.back().dropped,
                (std::vector<DroppedBytes>{
                    {DropReason::tornTail, cutTo, static_cast<int64_t>(image.size()) - cutTo}}));

      int64_t key = box.add(std::make_shared<Note>(u"after recovery"));
      // The record added after recovery must start exactly at the cut, leaving no gap or leftover
      // byte before it.
      EXPECT_EQ(impl(box).keystore().get(key)->offset, cutTo);
      box.close();

      Box<Note> again;
      // An empty console shows the reopened file needs no further recovery.
      EXPECT_EQ(openCapturing(again), "");
      EXPECT_EQ(again.get(key)->text, u"after recovery");
      again.close();
    }
  });
}

// Another writer that ignores the lock appends while the open reads: a cut
// at the end of what was read would take its records. The open fails instead
// and changes nothing, not even a leftover compaction file.
TEST_F(StorageBackendTest, FileThatGrewWhileReadIsNeitherCutNorMovedAside) {
  writeNotes(4);
  const std::vector<uint8_t> fourNotes = readBytes(boxFile());
  std::vector<uint8_t> fourthFrame;
  std::vector<uint8_t> threeNotes;
  {
    Box<Note> box = openNotes();
    // The fourth note's offset splits the file into the first three frames and the fourth frame
    // alone.
    const auto fourth = fourNotes.begin() + impl(box).keystore().get(int64_t{3})->offset;
    fourthFrame.assign(fourth, fourNotes.end());
    threeNotes.assign(fourNotes.begin(), fourth);
    box.close();
  }
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
    size_t recordsAfterwards;
  };
  std::vector<uint8_t> tornTail = threeNotes;
  tornTail.insert(tornTail.end(), {0xEE, 0xEE});
  // The second case reads nothing at all. The third frame is lost to the garbage, yet once the
  // fourth frame is appended the reopen still finds that one record.
  for (const Case& c : std::vector<Case>{
           {"torn tail", tornTail, 4},
           {"nothing readable", {0xFF, 0xFF, 0xFF, 0, 1, 2, 3, 4}, 1},
       }) {
    SCOPED_TRACE(c.name);
    writeBytes(boxFile(), c.image);
    // A compaction file beside the box file must also survive the refused open, since only a good
    // load may drop it.
    writeBytes(home + "/notes.pelmc", threeNotes);
    auto expected = folderContents(home);
    // The state expected after the refusal is the folder as written, plus the other writer's frame
    // appended to the box file.
    expected["notes.pelm"].insert(expected["notes.pelm"].end(), fourthFrame.begin(),
                                  fourthFrame.end());
    // After the first read, the hook appends the fourth frame to the box file, standing in for a
    // writer that ignores the lock.
    fs->afterNthRead(1, [&] {
      std::vector<uint8_t> grown = readBytes(boxFile());
      grown.insert(grown.end(), fourthFrame.begin(), fourthFrame.end());
      writeBytes(boxFile(), grown);
    });
    expectOpenRefused(kFileChangedWhileRead, expected);

    // Nothing the other writer added was lost.
    Box<Note> box;
    // What the console prints here depends on the case, so only the records are checked.
    openCapturing(box);
    EXPECT_EQ(box.length(), c.recordsAfterwards);
    std::shared_ptr<Note> fourth = box.get(int64_t{3});
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->text, noteText(3));
    box.close();
  }
}

// The file may also grow after the load checked its length and before the
// torn tail is cut: the cut checks the length again, right before it.
TEST_F(StorageBackendTest, FileThatGrewJustBeforeTheCutIsNotCut) {
  writeNotes(4);
  std::vector<uint8_t> image = readBytes(boxFile());
  std::vector<uint8_t> fourthFrame;
  {
    Box<Note> box = openNotes();
    fourthFrame.assign(image.begin() + impl(box).keystore().get(int64_t{3})->offset, image.end());
    box.close();
  }
  // The image is the first three frames followed by two stray bytes, a torn tail the load will
  // want to cut.
  image.resize(image.size() - fourthFrame.size());
  image.insert(image.end(), {0xEE, 0xEE});
  writeBytes(boxFile(), image);
  std::vector<uint8_t> grown = image;
  grown.insert(grown.end(), fourthFrame.begin(), fourthFrame.end());

  auto expected = folderContents(home);
  expected["notes.pelm"] = grown;

  // The reporter runs after the first check and before the second.
  onRecovery = [&] { writeBytes(boxFile(), grown); };
  expectOpenRefused(kFileChangedWhileRead, expected);
  // Cleared so that no later recovery in this test rewrites the file.
  onRecovery = nullptr;
}

TEST_F(StorageBackendTest, EmptyBoxFileNeedsNoRecovery) {
  // `writeNotes(0)` opens and closes the box, leaving an empty box file.
  writeNotes(0);
  Box<Note> box;
  EXPECT_EQ(openCapturing(box), "");
  EXPECT_EQ(box.length(), 0u);
  EXPECT_EQ(writeOffset(box), 0);
  box.close();
}

// Under a wrong key nothing of the box may change, not even a compaction
// file whose fate only a good load can decide.
TEST_F(StorageBackendTest, WrongKeyRefusesToOpenAndLeavesTheFolderAlone) {
  struct Folder {
    const char* name;
    bool compactionFileBeside;
    bool compactionFileAlone;
  };
  forEachReadChunkSize([&] {
    for (const Folder& setup : std::vector<Folder>{
             {"box file", false, false},
             {"box file and a leftover compaction file", true, false},
             {"compaction file alone", false, true},
         }) {
      SCOPED_TRACE(setup.name);
      // Each setup starts from an empty home folder, so files from an earlier setup or chunk size
      // cannot leak in.
      std::filesystem::remove_all(home);
      writeNotes(3);
      if (setup.compactionFileBeside)
        writeBytes(home + "/notes.pelmc", readBytes(boxFile()));
      if (setup.compactionFileAlone)
        std::filesystem::rename(boxFile(), home + "/notes.pelmc");
      // Opening with a cipher made from 99 must fail and leave every file byte for byte as it was,
      // the compaction file included.
      expectOpenRefused(kNoFramePassesItsCheck, folderContents(home), testing::makeCipher(99));

      Box<Note> box;
      ::testing::internal::CaptureStdout();
      // The own key then opens the box with 3 records. The console is captured and dropped because
      // the lone compaction file prints a restore message.
      box = openNotes();
      ::testing::internal::GetCapturedStdout();
      EXPECT_EQ(box.length(), 3u);
      box.close();
    }
  });
}

struct UnreadableFile {
  const char* name;
  // Writes the box file; gives the records that the box's own key reads
  // from it, or -1 when that key is not the point.
  std::function<int()> write;
  std::shared_ptr<PelmCipher> openWith;  // null: the box's own key
  // These files are created beforehand with other content, so the file is moved aside under the
  // next free name.
  std::vector<std::string> namesTaken = {};
  std::string movedTo = "notes.pelm.damaged";
};

// A file whose first frame runs past its end and of which no frame passes
// its check may hold records another key reads: it is kept whole, beside an
// empty box.
TEST_F(StorageBackendTest, FileOfWhichNothingCanBeReadIsMovedAsideWhole) {
  const auto firstLengthPastTheEnd = [this] {
    writeNotes(20);
    std::vector<uint8_t> image = readBytes(boxFile());
    // Writing 0xF0 over the first four bytes corrupts the first frame's length. Under the own key
    // the other 19 frames still read, which is why 19 is returned.
    std::fill_n(image.begin(), 4, uint8_t{0xF0});
    writeBytes(boxFile(), image);
    return 19;
  };
  const auto randomMebibyte = [this] {
    std::filesystem::create_directories(home);
    // A fixed seed makes the random bytes the same on every run.
    std::mt19937 random(14);
    std::vector<uint8_t> image(1 << 20);
    for (uint8_t& byte : image)
      byte = static_cast<uint8_t>(random());
    // Lengths are little-endian, so byte 3 is the top byte: at least 0xFF000000, far past a file
    // of 1 MiB.
    image[3] = 0xFF;  // a first length past the end
    writeBytes(boxFile(), image);
    return -1;
  };
  const auto tornFirstWrite = [this] {
    writeNotes(1);
    std::vector<uint8_t> image = readBytes(boxFile());
    // Half of a single frame is left, so no whole frame exists to pass a check.
    image.resize(image.size() / 2);
    writeBytes(boxFile(), image);
    return -1;
  };
  const auto threeBytes = [this] {
    std::filesystem::create_directories(home);
    // Three bytes are fewer than the four a length field takes.
    writeBytes(boxFile(), {45, 0, 0});
    return -1;
  };

  forEachReadChunkSize([&] {
    for (const UnreadableFile& file : std::vector<UnreadableFile>{
             {"first length past the end, another key", firstLengthPastTheEnd,
              testing::makeCipher(99)},
             {"random mebibyte", randomMebibyte, nullptr},
             {"torn first write", tornFirstWrite, nullptr},
             {"three bytes", threeBytes, nullptr},
             {"damaged name taken twice",
              tornFirstWrite,
              nullptr,
              {"notes.pelm.damaged", "notes.pelm.damaged (2)"},
              "notes.pelm.damaged (3)"},
         }) {
      SCOPED_TRACE(file.name);
      std::filesystem::remove_all(home);
      const int recordsUnderOwnKey = file.write();
      const std::vector<uint8_t> original = readBytes(boxFile());
      for (const std::string& taken : file.namesTaken)
        writeBytes(home + "/" + taken, {1, 2, 3});
      auto expected = folderContents(home);
      // The expected folder has the box file emptied in place and the original bytes under the
      // moved-aside name. Pre-existing files under taken names keep their content.
      expected["notes.pelm"] = {};
      expected[file.movedTo] = original;

      ::testing::internal::CaptureStdout();
      Box<Note> box = openNotes(file.openWith);
      EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Recovering corrupted box.\n");
      EXPECT_EQ(box.length(), 0u);
      EXPECT_EQ(writeOffset(box), 0);
      box.close();
      EXPECT_EQ(folderContents(home), expected);
      ASSERT_FALSE(recoveries.empty());
      EXPECT_EQ(recoveries.back().boxFile, boxFile());
      // The whole file is reported as a single `nothingReadable` drop of its full size.
      EXPECT_EQ(recoveries.back().droppedBytes(DropReason::nothingReadable),
                static_cast<int64_t>(original.size()));
      EXPECT_EQ(recoveries.back().dropped.size(), 1u);
      EXPECT_EQ(recoveries.back().movedAsideTo, home + "/" + file.movedTo);

      if (recordsUnderOwnKey >= 0) {
        // Moving the kept file back and opening it under its own key proves nothing was lost in
        // the move.
        std::filesystem::rename(home + "/" + file.movedTo, boxFile());
        Box<Note> again;
        EXPECT_EQ(openCapturing(again), "Recovering corrupted box.\n");
        EXPECT_EQ(again.length(), static_cast<size_t>(recordsUnderOwnKey));
        again.close();
      }
    }
  });
}

struct Damage {
  const char* name;
  size_t at;  // bytes from the start of the damaged frame
  std::vector<uint8_t> bytes;
  // XORed in rather than written: a byte of random ciphertext may already hold
  // whatever value a write would put there.
  bool flip = false;
};

TEST_F(StorageBackendTest, DamagedMiddleFrameIsSkippedAndLaterRecordsSurvive) {
  forEachReadChunkSize([&] {
    // The four damages are a flipped ciphertext byte, a flipped checksum byte, a length of
    // 0x00FFFFFF that runs past the file's end, and a length of 3, which is below 8.
    for (const Damage& damage : std::vector<Damage>{
             {"ciphertext", 20, {0x5A}, true},
             {"checksum", 0, {}},  // filled in below: the frame's last byte
             {"length too long", 0, {0xFF, 0xFF, 0xFF, 0x00}},
             {"length below 8", 0, {3, 0, 0, 0}},
         }) {
      SCOPED_TRACE(damage.name);
      std::filesystem::remove_all(home);
      writeNotes(5);
      FramePtr damaged;
      {
        Box<Note> box = openNotes();
        // The damaged frame is the third of five, so intact frames lie on both sides of it.
        damaged = impl(box).keystore().get(int64_t{2});
        box.close();
      }
      std::vector<uint8_t> image = readBytes(boxFile());
      size_t at = static_cast<size_t>(damaged->offset) + damage.at;
      // An empty byte list marks the checksum case: the frame's last byte is flipped.
      if (damage.bytes.empty())
        image[static_cast<size_t>(damaged->offset + *damaged->length - 1)] ^= 0x01;
      else if (damage.flip)
        for (size_t i = 0; i < damage.bytes.size(); ++i)
          image[at + i] ^= damage.bytes[i];
      else
        std::copy(damage.bytes.begin(), damage.bytes.end(), image.begin() + at);
      writeBytes(boxFile(), image);

      Box<Note> box;
      EXPECT_EQ(openCapturing(box), "Recovering corrupted box.\n");
      // Every frame but the damaged one loads.
      EXPECT_EQ(keysOf(box), (std::vector<int64_t>{0, 1, 3, 4}));
      EXPECT_EQ(box.get(int64_t{4})->text, noteText(4));
      // The file is neither cut nor rewritten, because frames after the damage are live.
      EXPECT_EQ(readBytes(boxFile()), image);
      // Appends go after the damaged frame at the file's end, not into its space.
      EXPECT_EQ(writeOffset(box), static_cast<int64_t>(image.size()));
      ASSERT_FALSE(recoveries.empty());
      EXPECT_EQ(recoveries.back().dropped,
                (std::vector<DroppedBytes>{
                    {DropReason::damagedFrames, damaged->offset, *damaged->length}}));
      EXPECT_EQ(recoveries.back().movedAsideTo, std::nullopt);
      box.add(std::make_shared<Note>(u"appended"));
      box.close();

      Box<Note> again = openNotes();
      // The appended note gets key 5, after the highest key loaded, not the freed key 2.
      EXPECT_EQ(keysOf(again), (std::vector<int64_t>{0, 1, 3, 4, 5}));
      again.close();
    }
  });
}

TEST_F(StorageBackendTest, CompactionKeepsExactlyTheLiveFramesWithoutGaps) {
  writeNotes(100);
  Box<Note> box = openNotes();
  const int64_t fullLength = static_cast<int64_t>(readBytes(boxFile()).size());
  for (int64_t key = 0; key < 60; ++key)
    box.deleteKey(key);
  // 60 obsolete frames: no compaction yet.
  EXPECT_GT(static_cast<int64_t>(readBytes(boxFile()).size()), fullLength);
  box.deleteKey(int64_t{60});  // the 61st, over 15 % of the 39 left

  std::vector<FramePtr> frames = framesByOffset(box);
  ASSERT_EQ(frames.size(), 39u);
  int64_t running = 0;
  // After compaction each frame starts where the one before it ends, beginning at 0. The running
  // sum of lengths therefore equals both the file size and the write offset.
  for (const FramePtr& frame : frames) {
    EXPECT_EQ(frame->offset, running);
    running += *frame->length;
  }
  EXPECT_EQ(static_cast<int64_t>(readBytes(boxFile()).size()), running);
  EXPECT_EQ(writeOffset(box), running);
  EXPECT_FALSE(fileExists(home + "/notes.pelmc"));

  int64_t key = box.add(std::make_shared<Note>(u"after compaction"));
  // The first frame added after compaction lands exactly at the end of the compacted file.
  EXPECT_EQ(impl(box).keystore().get(key)->offset, running);
  box.close();

  Box<Note> again;
  EXPECT_EQ(openCapturing(again), "");
  EXPECT_EQ(again.length(), 40u);
  // Key 61 was never deleted, and its text survives the copy.
  EXPECT_EQ(again.get(int64_t{61})->text, noteText(61));
  again.close();
}

TEST_F(StorageBackendTest, FrameLongerThanTheCompactionBufferSurvivesByteForByte) {
  Box<Note> box = openNotes();
  const std::u16string longText(70000, u'x');
  box.add(std::make_shared<Note>(u"small"));
  int64_t longKey = box.add(std::make_shared<Note>(longText));
  // The first `add` plus 61 puts on key 0 leave 61 obsolete frames, enough to trigger compaction.
  for (int i = 0; i < 61; ++i)
    box.put(int64_t{0}, std::make_shared<Note>(noteText(i)));  // 61 obsolete frames

  FramePtr frame = impl(box).keystore().get(longKey);
  // A frame over 64000 bytes is taken here to be longer than the buffer compaction copies with.
  ASSERT_GT(*frame->length, 64000);
  std::vector<uint8_t> image = readBytes(boxFile());
  auto begin = image.begin() + frame->offset;
  // The long frame's bytes are captured at its current offset, for comparison after every reopen.
  std::vector<uint8_t> frameBytes(begin, begin + *frame->length);
  box.close();

  // Also longer than a chunk of the loader.
  forEachReadChunkSize([&] {
    Box<Note> again = openNotes();
    EXPECT_EQ(again.get(longKey)->text, longText);
    // Key 0 holds the last put, `noteText(60)`.
    EXPECT_EQ(again.get(int64_t{0})->text, noteText(60));
    frame = impl(again).keystore().get(longKey);
    image = readBytes(boxFile());
    // The frame may sit at another offset after reopening, but its bytes must be identical.
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + frame->offset,
                                   image.begin() + frame->offset + *frame->length),
              frameBytes);
    again.close();
  });
}

struct WriteFault {
  const char* name;
  std::vector<std::pair<Operation, size_t>> failures;  // operation, bytes written first
};

TEST_F(StorageBackendTest, FailedBatchIsRolledBackAndTheNextStartsAtTheOldOffset) {
  // The last case also fails the truncate that would undo the failed fsync.
  for (const WriteFault& fault : std::vector<WriteFault>{
           {"write fails", {{Operation::write, 0}}},
           {"write torn", {{Operation::write, 10}}},
           {"fsync fails", {{Operation::sync, 0}}},
           {"fsync and the cleanup fail", {{Operation::sync, 0}, {Operation::truncate, 0}}},
       }) {
    SCOPED_TRACE(fault.name);
    std::filesystem::remove_all(home);
    writeNotes(3);
    Box<Note> box = openNotes();
    const int64_t before = writeOffset(box);
    for (auto [operation, written] : fault.failures)
      fs->failNth(operation, 1, written);

    auto failed = std::make_shared<Note>(u"failed");
    // The failed add leaves no record in memory and does not move the write offset.
    EXPECT_THROW(box.add(failed), FileSystemError);
    EXPECT_EQ(box.length(), 3u);
    EXPECT_FALSE(box.containsKey(int64_t{3}));
    EXPECT_EQ(writeOffset(box), before);
    fs->clearFailures();

    int64_t key = box.add(std::make_shared<Note>(u"next"));
    // The next add reuses the offset the failed one would have taken.
    EXPECT_EQ(impl(box).keystore().get(key)->offset, before);
    box.close();

    Box<Note> again;
    // The reopen needs no recovery and finds only the three notes and the second add.
    EXPECT_EQ(openCapturing(again), "");
    EXPECT_EQ(keysOf(again), (std::vector<int64_t>{0, 1, 2, key}));
    again.close();
  }
}

// The write that triggers a failing compaction is stored, so it reports
// success; the compaction's error is printed and no compaction is tried
// again until the box is reopened.
TEST_F(StorageBackendTest, FailedCompactionLeavesTheWriteReportedAndTheBoxUsable) {
  // The 61st deletion is write 1 and fsync 1; the compaction copy follows.
  for (auto [operation, nth] : std::vector<std::pair<Operation, int>>{
           {Operation::write, 2}, {Operation::sync, 2}, {Operation::rename, 1}}) {
    // The trace shows only the call number; the kind of operation is told by the loop's order.
    SCOPED_TRACE(nth);
    std::filesystem::remove_all(home);
    writeNotes(100);
    Box<Note> box = openNotes();
    for (int64_t key = 0; key < 60; ++key)
      box.deleteKey(key);
    const std::vector<uint8_t> before = readBytes(boxFile());
    fs->failNth(operation, nth);
    ::testing::internal::CaptureStderr();
    // Deleting key 60 is stored and reported as successful even though the compaction after it
    // fails. Its error goes to stderr, where the fault system's message is found.
    EXPECT_NO_THROW(box.deleteKey(int64_t{60}));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Injected failure"), std::string::npos);
    fs->clearFailures();
    EXPECT_FALSE(box.containsKey(int64_t{60}));
    // The file has grown by the deletion's frame and was not compacted. The compaction file is
    // left behind.
    EXPECT_GT(readBytes(boxFile()).size(), before.size());
    EXPECT_TRUE(fileExists(home + "/notes.pelmc"));

    const int renames = fs->calls(Operation::rename);
    box.deleteKey(int64_t{61});
    box.add(std::make_shared<Note>(u"still works"));
    // The later deletion and add start no new compaction, so the rename count stays the same.
    EXPECT_EQ(fs->calls(Operation::rename), renames);
    box.close();
    Box<Note> again;
    // On reopen the leftover compaction file beside the box file is dropped without a message, and
    // the 39 live notes load.
    EXPECT_EQ(openCapturing(again), "");
    EXPECT_FALSE(fileExists(home + "/notes.pelmc"));
    EXPECT_EQ(again.length(), 39u);
    again.close();
  }
}

// A read that fails while the box file loads fails the open with the file
// system's error, wherever it comes; the file stays as it was and opens
// afterwards.
TEST_F(StorageBackendTest, ReadFailureWhileLoadingFailsTheOpenAndChangesNothing) {
  writeNotes(50);
  const std::vector<uint8_t> before = readBytes(boxFile());
  forEachReadChunkSize([&] {
    const int readsBefore = fs->calls(Operation::read);
    Box<Note> box;
    EXPECT_EQ(openCapturing(box), "");
    box.close();
    // A clean open is counted first, to learn how many reads a load takes at this chunk size.
    const int reads = fs->calls(Operation::read) - readsBefore;
    // The first, middle and last reads are failed. The set removes duplicates when there are few
    // reads; for example, 9 reads give reads 1, 5 and 9.
    for (int nth : std::set<int>{1, (reads + 1) / 2, reads}) {
      SCOPED_TRACE("read " + std::to_string(nth) + " of " + std::to_string(reads) + " fails");
      fs->failNth(Operation::read, nth);
      EXPECT_THROW(openCapturing(box), FileSystemError);
      fs->clearFailures();
      // After the failure no box is open, no recovery was reported and the file's bytes are
      // unchanged.
      EXPECT_FALSE(facade->isBoxOpen("notes"));
      EXPECT_TRUE(recoveries.empty());
      EXPECT_EQ(readBytes(boxFile()), before);

      Box<Note> again;
      // Once failures are cleared, the same file opens cleanly with all 50 notes.
      EXPECT_EQ(openCapturing(again), "");
      EXPECT_EQ(again.length(), 50u);
      again.close();
    }
  });
}

}  // namespace
}  // namespace pelm
