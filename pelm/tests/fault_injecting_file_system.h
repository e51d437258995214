#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pelm/file_system.h"

namespace pelm::testing {

// A file system over another that makes a chosen call fail: the Nth read,
// write, fsync, rename or truncate from the moment the failure is armed. It
// can also run an action after a chosen call, such as another process
// writing the file.
class FaultInjectingFileSystem : public FileSystem {
 public:
  enum class Operation { read, write, sync, rename, truncate };

  explicit FaultInjectingFileSystem(std::shared_ptr<FileSystem> inner = makePosixFileSystem())
      : inner_(std::move(inner)) {}

  // The nth call of the operation from now (1 = the next) fails. A failing
  // write first writes `writtenBeforeFailure` bytes of its data, as a torn
  // write would.
  void failNth(Operation operation, int nth, size_t writtenBeforeFailure = 0) {
    armed_[operation] = Armed{nth, writtenBeforeFailure};
  }
  void clearFailures() { armed_.clear(); }
  // After the nth read from now (1 = the next) has returned, action runs.
  void afterNthRead(int nth, std::function<void()> action) {
    afterRead_ = {nth, std::move(action)};
  }
  int calls(Operation operation) const {
    auto it = calls_.find(operation);
    return it == calls_.end() ? 0 : it->second;
  }

  bool exists(const std::string& path) override { return inner_->exists(path); }
  bool isFile(const std::string& path) override { return inner_->isFile(path); }
  void createDirectories(const std::string& path) override { inner_->createDirectories(path); }
  void createEmpty(const std::string& path) override { inner_->createEmpty(path); }
  void remove(const std::string& path) override { inner_->remove(path); }
  void rename(const std::string& from, const std::string& to) override {
    check(Operation::rename, from);
    inner_->rename(from, to);
  }
  int64_t fileLength(const std::string& path) override { return inner_->fileLength(path); }
  std::vector<uint8_t> readWhole(const std::string& path) override {
    return inner_->readWhole(path);
  }
  std::unique_ptr<RandomAccessFile> open(const std::string& path, FileMode mode) override {
    return std::make_unique<File>(*this, inner_->open(path, mode));
  }
  void syncDirectory(const std::string& path) override {
    check(Operation::sync, path);
    inner_->syncDirectory(path);
  }

 private:
  struct Armed {
    int remaining;
    size_t writtenBeforeFailure;
  };

  // True when this call is the one to fail; the caller raises.
  bool due(Operation operation, size_t* writtenBeforeFailure = nullptr) {
    ++calls_[operation];
    auto it = armed_.find(operation);
    if (it == armed_.end() || --it->second.remaining > 0)
      return false;
    if (writtenBeforeFailure)
      *writtenBeforeFailure = it->second.writtenBeforeFailure;
    armed_.erase(it);
    return true;
  }
  void check(Operation operation, const std::string& path) {
    if (due(operation))
      throw FileSystemError("Injected failure", path, "injected by test");
  }

  class File : public RandomAccessFile {
   public:
    File(FaultInjectingFileSystem& owner, std::unique_ptr<RandomAccessFile> inner)
        : owner_(owner), inner_(std::move(inner)) {}
    const std::string& path() const override { return inner_->path(); }
    size_t readAt(int64_t position, uint8_t* buffer, size_t length) override {
      owner_.check(Operation::read, path());
      const size_t read = inner_->readAt(position, buffer, length);
      owner_.readReturned();
      return read;
    }
    void write(int64_t position, const uint8_t* data, size_t length) override {
      size_t prefix = 0;
      if (owner_.due(Operation::write, &prefix)) {
        inner_->write(position, data, std::min(prefix, length));
        throw FileSystemError("Injected failure", path(), "injected by test");
      }
      inner_->write(position, data, length);
    }
    int64_t length() override { return inner_->length(); }
    void truncate(int64_t length) override {
      owner_.check(Operation::truncate, path());
      inner_->truncate(length);
    }
    void sync() override {
      owner_.check(Operation::sync, path());
      inner_->sync();
    }
    void tryLockExclusive() override { inner_->tryLockExclusive(); }
    bool isAt(const std::string& path) override { return inner_->isAt(path); }
    void close() override { inner_->close(); }

   private:
    FaultInjectingFileSystem& owner_;
    std::unique_ptr<RandomAccessFile> inner_;
  };

  void readReturned() {
    if (afterRead_.action && --afterRead_.remaining == 0)
      std::exchange(afterRead_.action, nullptr)();
  }

  struct AfterRead {
    int remaining = 0;
    std::function<void()> action;
  };

  std::shared_ptr<FileSystem> inner_;
  std::map<Operation, Armed> armed_;
  AfterRead afterRead_;
  std::map<Operation, int> calls_;
};

}  // namespace pelm::testing
