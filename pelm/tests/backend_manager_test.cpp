/*
 * Checks how BackendManager::findPelmFileAndCleanUp picks the file for box "box" in a fresh
 * temporary folder when there is a box file, a leftover compaction file, both, or neither. Each
 * test lays out the files and calls through chooseAndCapture. It then checks the returned path,
 * which files remain, their bytes, and what was printed.
 */
#include "backend/backend_manager.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace pelm {
namespace {

using testing::fileExists;
using testing::TempFolder;

class FindPelmFileTest : public ::testing::Test {
 protected:
  std::string chooseAndCapture() {
    ::testing::internal::CaptureStdout();
    chosen = manager.findPelmFileAndCleanUp("box", folder.path());
    return ::testing::internal::GetCapturedStdout();
  }

  // Declared before the paths below so that it exists when folder.file builds them, because
  // members initialize in declaration order.
  TempFolder folder;
  BackendManager manager{"/", makePosixFileSystem()};
  std::string boxFile = folder.file("box.pelm");
  std::string compactionFile = folder.file("box.pelmc");
  std::string chosen;
};

TEST_F(FindPelmFileTest, NeitherFileCreatesAnEmptyBoxFileQuietly) {
  EXPECT_EQ(chooseAndCapture(), "");
  EXPECT_EQ(chosen, boxFile);
  EXPECT_TRUE(fileExists(boxFile));
  EXPECT_TRUE(testing::readBytes(boxFile).empty());
}

TEST_F(FindPelmFileTest, BoxFileWinsAndALeftoverCompactionFileIsDeleted) {
  testing::writeBytes(boxFile, {1});
  testing::writeBytes(compactionFile, {2});
  EXPECT_EQ(chooseAndCapture(), "");
  EXPECT_EQ(chosen, boxFile);
  EXPECT_FALSE(fileExists(compactionFile));
  EXPECT_EQ(testing::readBytes(boxFile), std::vector<uint8_t>{1});
}

TEST_F(FindPelmFileTest, CompactionFileAloneIsRestored) {
  testing::writeBytes(compactionFile, {2, 3});
  EXPECT_EQ(chooseAndCapture(), "Restoring compacted file.\n");
  EXPECT_EQ(chosen, boxFile);
  EXPECT_FALSE(fileExists(compactionFile));
  EXPECT_EQ(testing::readBytes(boxFile), (std::vector<uint8_t>{2, 3}));
}

}  // namespace
}  // namespace pelm
