/*
 * Tests the buffered reader and writer against a real file filled with counting bytes, so a byte's
 * value gives its offset modulo 256. The reader keeps a buffer of the given size and reports how
 * many bytes are ready after each load. The writer holds bytes back until enough are waiting, then
 * writes them in one go.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "io/buffered_file_reader.h"
#include "io/buffered_file_writer.h"
#include "temp_folder.h"

namespace pelm {
namespace {

using testing::TempFolder;

class BufferedFileTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> writeCounting(size_t size) {
    std::vector<uint8_t> bytes(size);
    // Counting in uint8_t wraps after 255, so byte i holds i mod 256.
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    testing::writeBytes(path, bytes);
    return bytes;
  }

  std::shared_ptr<FileSystem> fs = makePosixFileSystem();
  TempFolder folder;
  std::string path = folder.file("data");
};

TEST_F(BufferedFileTest, ReaderLoadsSkipsAndViewsFromTheFileStart) {
  auto bytes = writeCounting(300);
  auto file = fs->open(path, FileMode::read);
  BufferedFileReader reader(*file, 100);
  EXPECT_EQ(reader.offset(), 0);
  EXPECT_EQ(reader.remainingInBuffer(), 0u);

  EXPECT_EQ(reader.loadBytes(10), 100u);  // fills the whole buffer
  reader.skip(5);
  EXPECT_EQ(reader.offset(), 5);
  // Views start where skip left off and move the offset past them: from offset 5 they give bytes
  // 5, 6 and 7.
  auto view = reader.viewBytes(3);
  EXPECT_EQ(view[0], 5);
  EXPECT_EQ(view[2], 7);
  EXPECT_EQ(reader.offset(), 8);

  EXPECT_EQ(reader.loadBytes(50), 92u);  // enough already: nothing read
  reader.skip(90);
  EXPECT_EQ(reader.offset(), 98);
  // Two bytes are left; they move to the front and the rest is refilled.
  EXPECT_EQ(reader.loadBytes(50), 100u);
  EXPECT_EQ(reader.viewBytes(1)[0], 98);
}

TEST_F(BufferedFileTest, ReaderGrowsItsBufferForALongRunAndStopsAtTheEnd) {
  auto bytes = writeCounting(250);
  auto file = fs->open(path, FileMode::read);
  BufferedFileReader reader(*file, 64);
  // 200 bytes exceed the 64-byte buffer, so it grows to hold the whole run.
  EXPECT_EQ(reader.loadBytes(200), 200u);
  auto view = reader.viewBytes(200);
  EXPECT_TRUE(std::equal(view.begin(), view.end(), bytes.begin()));
  EXPECT_EQ(reader.loadBytes(100), 50u);  // only 50 are left in the file
  reader.skip(50);
  EXPECT_EQ(reader.offset(), 250);
  EXPECT_EQ(reader.loadBytes(1), 0u);
}

TEST_F(BufferedFileTest, WriterBatchesUntil64000BytesAreWaiting) {
  auto file = fs->open(path, FileMode::writeTruncate);
  BufferedFileWriter writer(*file);
  std::vector<uint8_t> chunk(40000, 0xAB);
  writer.write(chunk);
  // 40000 bytes are under the 64000 threshold and stay in memory.
  EXPECT_EQ(file->length(), 0);
  writer.write(chunk);  // 80000 waiting: written at once
  EXPECT_EQ(file->length(), 80000);
  writer.write(std::vector<uint8_t>{1, 2, 3});
  // The 3 new bytes wait for flush.
  EXPECT_EQ(file->length(), 80000);
  writer.flush();
  writer.flush();  // nothing waiting
  EXPECT_EQ(file->length(), 80003);
  EXPECT_EQ(writer.fileOffset(), 80003);
  file->close();
  auto back = testing::readBytes(path);
  EXPECT_EQ(back[79999], 0xAB);
  EXPECT_EQ(back[80002], 3);
}

}  // namespace
}  // namespace pelm
