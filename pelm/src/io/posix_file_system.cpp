/*
 * Implements FileSystem and RandomAccessFile on POSIX calls. Every failure becomes a
 * FileSystemError that carries the path and either errno or a fixed reason. Reads and writes use
 * explicit positions through pread and pwrite, so no call depends on a shared file position.
 * System calls interrupted by a signal are run again. Directories are created with mode 0700 and
 * new files with mode 0600.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pelm/file_system.h"

namespace pelm {

namespace {

// A box file is only as safe as its key: nothing of the store is readable
// by other accounts, whatever the umask.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// For example, operation "Cannot read file", path "x" and reason "file is closed" give: Cannot
// read file, path = 'x' (file is closed).
std::string describe(const std::string& operation, const std::string& path,
                     const std::string& reason) {
  return operation + ", path = '" + path + "' (" + reason + ")";
}

// errno is read when this runs, so it must be called straight after the failing call, before
// anything else can change errno.
[[noreturn]] void fail(const std::string& operation, const std::string& path) {
  throw FileSystemError(operation, path, errno);
}

// Runs a system call again while it is interrupted by a signal.
template <class Call>
auto retryOnInterrupt(Call call) {
  // result takes the call's own return type (int or ssize_t). Only -1 together with EINTR repeats
  // the call.
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

// False only when the path or one of its parent components is missing or not a directory. Every
// other stat failure throws.
bool statPath(const std::string& path, struct stat& info) {
  if (::stat(path.c_str(), &info) == 0)
    return true;
  if (errno == ENOENT || errno == ENOTDIR)
    return false;
  fail("Cannot inspect path", path);
}

// Owns the descriptor and closes it on destruction unless close already did; fd_ below 0 marks the
// file as closed.
class PosixRandomAccessFile : public RandomAccessFile {
 public:
  PosixRandomAccessFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~PosixRandomAccessFile() override {
    if (fd_ >= 0)
      ::close(fd_);
  }

  const std::string& path() const override { return path_; }

  // pread may return fewer bytes than asked, so it loops until length bytes are in or it returns 0
  // at end of file. A result below length therefore means the file ended.
  size_t readAt(int64_t position, uint8_t* buffer, size_t length) override {
    requireOpen("read");
    size_t done = 0;
    while (done < length) {
      ssize_t n = retryOnInterrupt(
          [&] { return ::pread(fd_, buffer + done, length - done, position + done); });
      if (n < 0)
        fail("Cannot read file", path_);
      if (n == 0)
        break;
      done += static_cast<size_t>(n);
    }
    return done;
  }

  // Loops because pwrite may write only part of the range; each pass continues from where the last
  // stopped.
  void write(int64_t position, const uint8_t* data, size_t length) override {
    requireOpen("write");
    size_t done = 0;
    while (done < length) {
      ssize_t n = retryOnInterrupt(
          [&] { return ::pwrite(fd_, data + done, length - done, position + done); });
      if (n < 0)
        fail("Cannot write file", path_);
      done += static_cast<size_t>(n);
    }
  }

  int64_t length() override {
    requireOpen("read length");
    struct stat info;
    if (::fstat(fd_, &info) != 0)
      fail("Cannot read file length", path_);
    return info.st_size;
  }

  void truncate(int64_t length) override {
    requireOpen("truncate");
    if (retryOnInterrupt([&] { return ::ftruncate(fd_, length); }) != 0)
      fail("Cannot truncate file", path_);
  }

  void sync() override {
    requireOpen("flush");
    if (retryOnInterrupt([&] { return ::fsync(fd_); }) != 0)
      fail("Cannot flush file", path_);
  }

  // LOCK_NB makes the call fail at once instead of waiting when another open descriptor holds the
  // lock, and that failure is thrown.
  void tryLockExclusive() override {
    requireOpen("lock");
    if (retryOnInterrupt([&] { return ::flock(fd_, LOCK_EX | LOCK_NB); }) != 0)
      fail("Cannot lock file", path_);
  }

  // Compares device and inode, so a different name for the same file still matches. A path that no
  // longer exists gives false.
  bool isAt(const std::string& path) override {
    requireOpen("inspect");
    struct stat mine;
    struct stat there;
    if (::fstat(fd_, &mine) != 0)
      fail("Cannot inspect file", path_);
    if (!statPath(path, there))
      return false;
    return mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
  }

  // fd_ is cleared before closing so later calls see a closed file and the destructor does not
  // close the number again. EINTR is not reported.
  void close() override {
    if (fd_ < 0)
      return;
    int fd = fd_;
    fd_ = -1;
    // The descriptor is gone even when close reports an error; never retry.
    if (::close(fd) != 0 && errno != EINTR)
      fail("Cannot close file", path_);
  }

 private:
  void requireOpen(const char* what) const {
    if (fd_ < 0)
      throw FileSystemError(std::string("Cannot ") + what + " file", path_, "file is closed");
  }

  std::string path_;
  int fd_;
};

class PosixFileSystem : public FileSystem {
 public:
  bool exists(const std::string& path) override {
    struct stat info;
    return statPath(path, info);
  }

  bool isFile(const std::string& path) override {
    struct stat info;
    return statPath(path, info) && S_ISREG(info.st_mode);
  }

  // The search starts at index 1 so a leading slash is never a prefix. "/a/b/c" creates "/a",
  // "/a/b", then "/a/b/c". An existing directory is accepted; an existing non-directory is
  // reported as ENOTDIR.
  void createDirectories(const std::string& path) override {
    if (path.empty())
      return;
    // Each prefix ending before a separator, then the whole path.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
      std::string part = path.substr(0, end);
      if (!part.empty() && ::mkdir(part.c_str(), kFolderMode) != 0) {
        struct stat info;
        if (errno != EEXIST || !statPath(part, info) || !S_ISDIR(info.st_mode))
          throw FileSystemError("Cannot create directory", part, errno == EEXIST ? ENOTDIR : errno);
      }
      if (end == std::string::npos)
        break;
    }
  }

  // writeTruncate also empties a file that already exists.
  void createEmpty(const std::string& path) override {
    open(path, FileMode::writeTruncate)->close();
  }

  void remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0)
      fail("Cannot delete file", path);
  }

  // POSIX rename replaces a file already at `to`.
  void rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0)
      throw FileSystemError("Cannot rename file to '" + to + "'", from, errno);
  }

  int64_t fileLength(const std::string& path) override {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
      fail("Cannot read file length", path);
    return info.st_size;
  }

  // The first read uses the length taken at open; then 4096-byte reads continue until readAt
  // returns 0.
  std::vector<uint8_t> readWhole(const std::string& path) override {
    auto file = open(path, FileMode::read);
    std::vector<uint8_t> bytes(static_cast<size_t>(file->length()));
    bytes.resize(file->readAt(0, bytes.data(), bytes.size()));
    // The file may have grown since its length was taken.
    uint8_t more[4096];
    for (size_t n; (n = file->readAt(static_cast<int64_t>(bytes.size()), more, sizeof more)) > 0;)
      bytes.insert(bytes.end(), more, more + n);
    file->close();
    return bytes;
  }

  // writeAtEnd creates without truncating and does not set O_APPEND; writes go where their
  // position says. kFileMode applies only when the call creates the file. O_CLOEXEC keeps the
  // descriptor out of programs started with exec.
  std::unique_ptr<RandomAccessFile> open(const std::string& path, FileMode mode) override {
    int flags = O_CLOEXEC;
    switch (mode) {
      case FileMode::read:
        flags |= O_RDONLY;
        break;
      case FileMode::writeAtEnd:
        flags |= O_WRONLY | O_CREAT;
        break;
      case FileMode::writeTruncate:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    }
    int fd = retryOnInterrupt([&] { return ::open(path.c_str(), flags, kFileMode); });
    if (fd < 0)
      fail("Cannot open file", path);
    return std::make_unique<PosixRandomAccessFile>(path, fd);
  }

  // An fsync on the directory makes entries created, removed or renamed in it durable.
  void syncDirectory(const std::string& path) override {
    int fd =
        retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0)
      fail("Cannot open directory", path);
    int result = retryOnInterrupt([&] { return ::fsync(fd); });
    // errno is saved before close, which may overwrite it.
    int error = errno;
    ::close(fd);
    if (result != 0)
      throw FileSystemError("Cannot flush directory", path, error);
  }
};

}  // namespace

// The message joins the operation, the path, strerror's text and the errno number.
FileSystemError::FileSystemError(const std::string& operation, std::string path, int osError)
    : std::runtime_error(describe(operation, path,
                                  "OS Error: " + std::string(std::strerror(osError)) +
                                      ", errno = " + std::to_string(osError))),
      path_(std::move(path)),
      osError_(osError) {}

FileSystemError::FileSystemError(const std::string& operation, std::string path,
                                 const std::string& reason)
    : std::runtime_error(describe(operation, path, reason)), path_(std::move(path)) {}

// One instance; it holds no state of its own.
std::shared_ptr<FileSystem> makePosixFileSystem() {
  return std::make_shared<PosixFileSystem>();
}

}  // namespace pelm
