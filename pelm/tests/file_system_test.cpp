/*
 * Exercises the POSIX-backed FileSystem through its interface. The covered behaviour includes
 * directory creation, rename over an existing file, errors that carry the path and errno,
 * positional reads and writes, open modes, path identity and exclusive locks held by another
 * handle or another process. Two test doubles are also checked: FaultInjectingFileSystem, which
 * fails the nth call of an operation, and ReadWriteSync, which hands back a task's result or
 * exception. Each fixture test gets a fresh filesystem object and a fresh TempFolder, and builds
 * every path with folder.file.
 */
#include "pelm/file_system.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "child_process.h"
#include "fault_injecting_file_system.h"
#include "io/read_write_sync.h"
#include "temp_folder.h"

namespace pelm {
namespace {

using testing::ChildProcess;
using testing::FaultInjectingFileSystem;
using testing::TempFolder;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  std::shared_ptr<FileSystem> fs = makePosixFileSystem();
  // Gives each test an empty folder of its own, so tests never see each other's files.
  TempFolder folder;
};

TEST_F(PosixFileSystemTest, CreatesFoldersWithMissingParentsAndFiles) {
  std::string deep = folder.file("a/b/c");
  fs->createDirectories(deep);
  fs->createDirectories(deep);  // already there: nothing to do
  EXPECT_TRUE(fs->exists(deep));
  // The path exists but is not a regular file, which shows createDirectories made a directory.
  EXPECT_FALSE(fs->isFile(deep));

  std::string file = deep + "/x.pelm";
  EXPECT_FALSE(fs->exists(file));
  fs->createEmpty(file);
  EXPECT_TRUE(fs->isFile(file));
  EXPECT_EQ(fs->fileLength(file), 0);

  // A regular file cannot be a parent folder, so creation under it throws instead of returning
  // quietly.
  EXPECT_THROW(fs->createDirectories(file + "/under-a-file"), FileSystemError);
}

TEST_F(PosixFileSystemTest, RenameReplacesAnExistingFile) {
  std::string from = folder.file("box.pelmc");
  std::string to = folder.file("box.pelm");
  testing::writeBytes(from, {1, 2, 3});
  testing::writeBytes(to, {9});
  // The target already holds one byte. Rename must replace it rather than fail, leaving exactly
  // the three source bytes.
  fs->rename(from, to);
  EXPECT_FALSE(fs->exists(from));
  EXPECT_EQ(fs->readWhole(to), (std::vector<uint8_t>{1, 2, 3}));
  fs->remove(to);
  EXPECT_FALSE(fs->exists(to));
}

TEST_F(PosixFileSystemTest, ErrorsCarryPathAndOsMessage) {
  std::string missing = folder.file("missing");
  try {
    fs->open(missing, FileMode::read);
    FAIL() << "opened a missing file";
  } catch (const FileSystemError& error) {
    EXPECT_EQ(error.path(), missing);
    EXPECT_EQ(error.osError(), ENOENT);
    // what() has to carry both the OS text for ENOENT and the path, so the message alone
    // identifies the failure.
    EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos);
  }
  // Every operation on a missing path reports through FileSystemError, not through a return value.
  EXPECT_THROW(fs->remove(missing), FileSystemError);
  EXPECT_THROW(fs->rename(missing, folder.file("other")), FileSystemError);
  EXPECT_THROW(fs->fileLength(missing), FileSystemError);
  EXPECT_THROW(fs->readWhole(missing), FileSystemError);
}

TEST_F(PosixFileSystemTest, HandlesWriteAtPositionsAndReadShortAtTheEnd) {
  std::string path = folder.file("f");
  auto writer = fs->open(path, FileMode::writeTruncate);
  std::vector<uint8_t> data = {1, 2, 3, 4, 5};
  writer->write(0, data.data(), data.size());
  // Writes the bytes 1,2 at offsets 3 and 4, so the file becomes 1,2,3,1,2 and the length stays 5.
  writer->write(3, data.data(), 2);  // over the tail
  writer->sync();
  EXPECT_EQ(writer->length(), 5);
  // Cuts the file to 1,2,3,1.
  writer->truncate(4);
  EXPECT_EQ(writer->length(), 4);
  writer->close();
  writer->close();  // closing twice does nothing
  // A closed handle rejects further work with an exception.
  EXPECT_THROW(writer->sync(), FileSystemError);

  auto reader = fs->open(path, FileMode::read);
  uint8_t buffer[10];
  // Asks for 10 bytes from offset 1 of a 4-byte file. It gets only 3 bytes (2,3,1), and a short
  // read at the end is not an error.
  ASSERT_EQ(reader->readAt(1, buffer, sizeof buffer), 3u);
  EXPECT_EQ(buffer[0], 2);
  EXPECT_EQ(buffer[2], 1);
  // Reading at an offset equal to the length returns 0 bytes.
  EXPECT_EQ(reader->readAt(4, buffer, sizeof buffer), 0u);
  // A handle opened with FileMode::read refuses writes.
  EXPECT_THROW(reader->write(0, data.data(), 1), FileSystemError);
}

TEST_F(PosixFileSystemTest, OpenModesKeepOrEmptyTheContent) {
  std::string path = folder.file("f");
  testing::writeBytes(path, {7, 7});
  // writeAtEnd keeps the existing 2 bytes, writeTruncate empties the file, and writeAtEnd also
  // creates a missing file.
  fs->open(path, FileMode::writeAtEnd)->close();
  EXPECT_EQ(fs->fileLength(path), 2);
  fs->open(path, FileMode::writeTruncate)->close();
  EXPECT_EQ(fs->fileLength(path), 0);
  fs->open(folder.file("new"), FileMode::writeAtEnd)->close();
  EXPECT_TRUE(fs->isFile(folder.file("new")));
  // Only checks that syncing a directory does not throw.
  fs->syncDirectory(folder.path());
}

TEST_F(PosixFileSystemTest, IsAtTellsWhetherThePathStillNamesTheFile) {
  std::string path = folder.file("f.lock");
  auto file = fs->open(path, FileMode::writeTruncate);
  EXPECT_TRUE(file->isAt(path));
  fs->remove(path);
  // isAt compares the open handle with whatever the path names now, so after remove it is false.
  EXPECT_FALSE(file->isAt(path));
  fs->createEmpty(path);
  // The path exists again, but it names a new file rather than the open one, so isAt stays false.
  EXPECT_FALSE(file->isAt(path));
}

TEST_F(PosixFileSystemTest, SecondOpenOfALockedFileCannotLockIt) {
  std::string path = folder.file("box.lock");
  auto first = fs->open(path, FileMode::writeTruncate);
  first->tryLockExclusive();
  auto second = fs->open(path, FileMode::writeTruncate);
  // A lock held by another handle in the same process makes tryLockExclusive throw rather than
  // wait.
  EXPECT_THROW(second->tryLockExclusive(), FileSystemError);
  first->close();
  // Closing the first handle releases its lock, so the second handle can now take it.
  second->tryLockExclusive();
}

TEST_F(PosixFileSystemTest, LockHeldByAnotherProcessFailsAtOnce) {
  std::string path = folder.file("box.lock");
  // The child opens its own filesystem and takes the lock. It then reports one byte and sleeps, so
  // it keeps holding the lock.
  ChildProcess child([&](int report) {
    auto file = makePosixFileSystem()->open(path, FileMode::writeTruncate);
    file->tryLockExclusive();
    testing::reportByte(report);
    testing::sleepForever();
  });
  ASSERT_TRUE(child.started());
  // Waiting for the byte guarantees the lock is held before the parent tries for it.
  ASSERT_TRUE(child.waitForByte());

  auto file = fs->open(path, FileMode::writeTruncate);
  try {
    file->tryLockExclusive();
    FAIL() << "took a lock another process holds";
  } catch (const FileSystemError& error) {
    // EWOULDBLOCK shows the attempt failed at once instead of blocking.
    EXPECT_EQ(error.osError(), EWOULDBLOCK);
  }

  // A lock file left by a killed process does not block.
  child.kill();
  EXPECT_TRUE(fs->exists(path));
  // Once the child is killed, its lock is gone even though the file stays, so locking succeeds.
  file->tryLockExclusive();
}

TEST(FaultInjectingFileSystemTest, FailsTheNthCallOfAnOperation) {
  TempFolder folder;
  FaultInjectingFileSystem fs;
  auto file = fs.open(folder.file("f"), FileMode::writeTruncate);
  std::vector<uint8_t> data = {1, 2, 3, 4};

  // Arms the second write call to fail. The third argument, 3, matches the bytes that the torn
  // write leaves, per the check below.
  fs.failNth(FaultInjectingFileSystem::Operation::write, 2, 3);
  file->write(0, data.data(), data.size());
  EXPECT_THROW(file->write(4, data.data(), data.size()), FileSystemError);
  // The write after the failure runs normally, so an armed failure fires once.
  file->write(8, data.data(), 1);
  EXPECT_EQ(file->length(), 9);  // the torn write left 3 of its 4 bytes

  fs.failNth(FaultInjectingFileSystem::Operation::sync, 1);
  EXPECT_THROW(file->sync(), FileSystemError);
  // The armed sync failure was used up by the previous call, so this sync succeeds.
  file->sync();
  fs.failNth(FaultInjectingFileSystem::Operation::truncate, 1);
  EXPECT_THROW(file->truncate(0), FileSystemError);
  fs.failNth(FaultInjectingFileSystem::Operation::rename, 1);
  EXPECT_THROW(fs.rename(folder.file("f"), folder.file("g")), FileSystemError);
  // A failed rename leaves the source where it was.
  EXPECT_TRUE(fs.exists(folder.file("f")));
  // The count covers all three writes, including the one that failed.
  EXPECT_EQ(fs.calls(FaultInjectingFileSystem::Operation::write), 3);
}

TEST(ReadWriteSyncTest, PassesResultsAndErrorsAndKeepsGoingAfterAFailure) {
  ReadWriteSync sync;
  std::vector<int> order;
  // syncWrite returns whatever the task returns.
  EXPECT_EQ(sync.syncWrite([&] {
    order.push_back(1);
    return 41;
  }),
            41);
  // syncReadWrite rethrows the task's exception to the caller.
  EXPECT_THROW(sync.syncReadWrite([&]() -> int {
    order.push_back(2);
    throw std::runtime_error("task failed");
  }),
               std::runtime_error);
  sync.syncWrite([&] { order.push_back(3); });
  // The void task still ran after the failure, and the tasks ran in the order they were given.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace pelm
