#include <gtest/gtest.h>

#include <filesystem>

#include "backend/frame_io_helper.h"
#include "store_test_support.h"

namespace pelm {
namespace {

using testing::folderContents;
using testing::Note;
using testing::readBytes;
using testing::writeBytes;

class LargeRecordBoxTest : public testing::StoreTest {
 protected:
  void addNote(const std::u16string& text) {
    Box<Note> box = openNotes();
    box.add(std::make_shared<Note>(text));
    box.close();
  }

  // A note, then a note of 32 MiB of text, written by the store. Gives the
  // large note's offset.
  size_t writeSmallThenLarge() {
    addNote(smallText);
    const size_t largeOffset = std::filesystem::file_size(boxFile());
    addNote(largeText);
    return largeOffset;
  }

  const std::u16string smallText = u"before";
  const std::u16string largeText = std::u16string(32 << 20, u'k');
};

// A crash during the append after the large record, or during its own,
// leaves a torn tail that the open cuts; every whole record is there. The
// box was refused as too costly to step over.
TEST_F(LargeRecordBoxTest, TornTailAfterOrInsideTheRecordIsCut) {
  const size_t smallFrame = writeSmallThenLarge();
  const std::vector<uint8_t> whole = readBytes(boxFile());
  struct Tail {
    const char* name;
    std::vector<uint8_t> image;
    size_t cutTo;
    size_t records;
  };
  std::vector<uint8_t> withFrameHead = whole;
  withFrameHead.insert(withFrameHead.end(), whole.begin(), whole.begin() + 20);
  std::vector<uint8_t> withStrayBytes = whole;
  withStrayBytes.insert(withStrayBytes.end(), 3, 0xEE);
  const auto cut = [&](size_t percent) {
    const size_t at = smallFrame + (whole.size() - smallFrame) * percent / 100;
    return std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at));
  };
  for (const Tail& tail : std::vector<Tail>{
           {"the first 20 bytes of a further frame", withFrameHead, whole.size(), 2},
           {"3 stray bytes", withStrayBytes, whole.size(), 2},
           {"the large record cut at 90 %", cut(90), smallFrame, 1},
       }) {
    SCOPED_TRACE(tail.name);
    writeBytes(boxFile(), tail.image);
    Box<Note> box;
    ASSERT_EQ(openCapturing(box), "Recovering corrupted box.\n");
    EXPECT_EQ(box.length(), tail.records);
    EXPECT_EQ(box.get(int64_t{0})->text, smallText);
    if (tail.records == 2) {
      EXPECT_EQ(box.get(int64_t{1})->text, largeText);
    }
    box.close();
    EXPECT_EQ(readBytes(boxFile()).size(), tail.cutTo);
  }
}

// A box of one frame under another key: that the one frame's length leads
// to the file's end proves nothing, and a resync finds no frame either. The
// open names the key and changes nothing in the folder.
TEST_F(LargeRecordBoxTest, WrongKeyOnABoxOfOneRecordChangesNothing) {
  for (const std::u16string& text : {std::u16string(u"small"), largeText}) {
    SCOPED_TRACE(std::to_string(text.size()) + " characters");
    std::filesystem::remove_all(home);
    addNote(text);
    expectOpenRefused(kNoFramePassesItsCheck, folderContents(home), testing::makeCipher(99));
  }
}

}  // namespace
}  // namespace pelm
