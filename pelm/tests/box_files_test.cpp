/*
 * Checks how a box's files are found and tidied before loading. findPelmFile only chooses which
 * file to read, and cleanUpAfterLoading then settles the folder so that the box file is the one
 * left. The fixture runs both on a temporary folder with the real POSIX file system. A lone
 * compaction file is restored into the box file, one beside a box file is deleted, and neither
 * gives a new empty box file.
 */
#include "backend/box_files.h"

#include <gtest/gtest.h>

#include "backend/backend_manager.h"
#include "backend/storage_backend.h"
#include "note_record.h"
#include "temp_folder.h"

namespace pelm {
namespace {

using testing::fileExists;
using testing::folderContents;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

class BoxFilesTest : public ::testing::Test {
 protected:
  // Finds the file to load, checks that finding changed nothing, then
  // cleans up as after a good load; gives what the console said.
  std::string findAndCleanUp() {
    const auto before = folderContents(folder.path());
    chosen = findPelmFile(*fileSystem, files);
    // Finding must leave the folder exactly as it was; only the clean-up may change it.
    EXPECT_EQ(folderContents(folder.path()), before);
    ::testing::internal::CaptureStdout();
    cleanUpAfterLoading(*fileSystem, files, chosen);
    return ::testing::internal::GetCapturedStdout();
  }

  TempFolder folder;
  std::shared_ptr<FileSystem> fileSystem = makePosixFileSystem();
  BoxFiles files{folder.path(), "box", "/"};
  std::optional<std::string> chosen;
};

TEST_F(BoxFilesTest, NamesTheThreeFilesOfABox) {
  EXPECT_EQ(files.boxFile, folder.file("box.pelm"));
  EXPECT_EQ(files.compactionFile, folder.file("box.pelmc"));
  EXPECT_EQ(files.lockFile, folder.file("box.lock"));
}

TEST_F(BoxFilesTest, NeitherFileGivesANewBoxWithAnEmptyBoxFile) {
  EXPECT_EQ(findAndCleanUp(), "");
  EXPECT_EQ(chosen, std::nullopt);
  EXPECT_TRUE(fileExists(files.boxFile));
  EXPECT_TRUE(readBytes(files.boxFile).empty());
}

TEST_F(BoxFilesTest, BoxFileWinsAndALeftoverCompactionFileIsDeleted) {
  writeBytes(files.boxFile, {1});
  writeBytes(files.compactionFile, {2});
  EXPECT_EQ(findAndCleanUp(), "");
  EXPECT_EQ(chosen, files.boxFile);
  EXPECT_FALSE(fileExists(files.compactionFile));
  EXPECT_EQ(readBytes(files.boxFile), std::vector<uint8_t>{1});
}

TEST_F(BoxFilesTest, CompactionFileAloneIsRestored) {
  writeBytes(files.compactionFile, {2, 3});
  EXPECT_EQ(findAndCleanUp(), "Restoring compacted file.\n");
  EXPECT_EQ(chosen, files.compactionFile);
  EXPECT_FALSE(fileExists(files.compactionFile));
  EXPECT_EQ(readBytes(files.boxFile), (std::vector<uint8_t>{2, 3}));
}

TEST_F(BoxFilesTest, OpeningABackendMakesOnlyTheMissingFolder) {
  writeBytes(files.compactionFile, {2, 3});
  // Opening a backend does not run the clean-up: the lone compaction file stays, and the path is
  // still the box file.
  const auto before = folderContents(folder.path());
  BackendManager manager("/", fileSystem);
  auto backend = manager.open("box", folder.path(), testing::makeCipher());
  EXPECT_EQ(backend->path(), files.boxFile);
  EXPECT_EQ(folderContents(folder.path()), before);

  manager.open("box", folder.file("new/databases"), testing::makeCipher());
  // A missing folder is created and left empty; no box file is made in it.
  EXPECT_TRUE(fileExists(folder.file("new/databases")));
  EXPECT_TRUE(folderContents(folder.file("new/databases")).empty());
}

}  // namespace
}  // namespace pelm
