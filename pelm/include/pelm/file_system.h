#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelm {

// A failed file-system call: what was attempted, on which path, and the
// operating system's own message.
class FileSystemError : public std::runtime_error {
 public:
  FileSystemError(const std::string& operation, std::string path, int osError);
  // An error that did not come from the operating system (tests inject these).
  FileSystemError(const std::string& operation, std::string path, const std::string& reason);

  const std::string& path() const noexcept { return path_; }
  // errno of the failed call, 0 when there was none.
  int osError() const noexcept { return osError_; }

 private:
  std::string path_;
  int osError_ = 0;
};

enum class FileMode {
  read,           // read only; the file must exist
  writeAtEnd,     // write only, keeping the content; created when missing
  writeTruncate,  // write only, created when missing, emptied when present
};

// An open file addressed by position. Every call either does all it was
// asked to or raises FileSystemError.
class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;

  virtual const std::string& path() const = 0;
  // Reads up to length bytes from position; fewer only at the end of the file.
  virtual size_t readAt(int64_t position, uint8_t* buffer, size_t length) = 0;
  // Writes all length bytes at position.
  virtual void write(int64_t position, const uint8_t* data, size_t length) = 0;
  virtual int64_t length() = 0;
  virtual void truncate(int64_t length) = 0;
  // Flushes the file's data and size to stable storage.
  virtual void sync() = 0;
  // An exclusive lock over the whole file; fails at once when another holder
  // (another process, or another open of the same file) has it.
  virtual void tryLockExclusive() = 0;
  // True while the path still names this very file (it was not deleted or
  // replaced since it was opened).
  virtual bool isAt(const std::string& path) = 0;
  // Closing a closed file does nothing.
  virtual void close() = 0;
};

// The few file-system operations the store needs, behind one interface so
// that tests can make any of them fail.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual bool exists(const std::string& path) = 0;
  virtual bool isFile(const std::string& path) = 0;
  // Creates the folder and every missing parent.
  virtual void createDirectories(const std::string& path) = 0;
  // Creates an empty file, emptying it when present.
  virtual void createEmpty(const std::string& path) = 0;
  virtual void remove(const std::string& path) = 0;
  // Moves from over to, replacing to when it exists.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  virtual int64_t fileLength(const std::string& path) = 0;
  virtual std::vector<uint8_t> readWhole(const std::string& path) = 0;
  virtual std::unique_ptr<RandomAccessFile> open(const std::string& path, FileMode mode) = 0;
  // Flushes the folder's entries (creations, renames, deletions) to stable
  // storage.
  virtual void syncDirectory(const std::string& path) = 0;
};

// The operating system's file system (POSIX calls; locks with flock). Folders
// it makes are 0700 and files 0600: private to the account.
std::shared_ptr<FileSystem> makePosixFileSystem();

}  // namespace pelm
