/*
 * Serves a RandomAccessFile from a byte vector held in memory, so loading code can run over a file
 * image and the reads it made can be checked afterwards. Writing and truncating throw logic_error;
 * sync, locking and close do nothing.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "pelm/file_system.h"

namespace pelm::testing {

// A read-only file over bytes in memory that remembers the reads made of it.
class MemoryFile : public RandomAccessFile {
 public:
  explicit MemoryFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Length of every read, in order.
  const std::vector<size_t>& reads() const { return reads_; }
  size_t bytesRead() const {
    size_t total = 0;
    for (size_t read : reads_)
      total += read;
    return total;
  }

  const std::string& path() const override { return path_; }
  // Clamps the position to the end and copies at most what remains, so a read past the end returns
  // 0. It logs the count actually copied, not the length asked for. For example, readAt(8, buf,
  // 10) on 12 bytes copies 4 and logs 4.
  size_t readAt(int64_t position, uint8_t* buffer, size_t length) override {
    const size_t from = std::min(static_cast<size_t>(position), bytes_.size());
    const size_t n = std::min(length, bytes_.size() - from);
    std::memcpy(buffer, bytes_.data() + from, n);
    reads_.push_back(n);
    return n;
  }
  void write(int64_t, const uint8_t*, size_t) override { refuse(); }
  int64_t length() override { return static_cast<int64_t>(bytes_.size()); }
  void truncate(int64_t) override { refuse(); }
  void sync() override {}
  void tryLockExclusive() override {}
  bool isAt(const std::string& path) override { return path == path_; }
  void close() override {}

 private:
  [[noreturn]] static void refuse() { throw std::logic_error("a memory file is read-only"); }

  std::vector<uint8_t> bytes_;
  std::vector<size_t> reads_;
  std::string path_ = "memory";
};

}  // namespace pelm::testing
