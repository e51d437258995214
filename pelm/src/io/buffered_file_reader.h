#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pelm/file_system.h"

namespace pelm {

// A forward reader over a file, from its first byte, through one buffer that
// grows only when a caller asks for more than it holds.
class BufferedFileReader {
 public:
  static constexpr size_t kDefaultBufferSize = 64000;

  explicit BufferedFileReader(RandomAccessFile& file, size_t bufferSize = kDefaultBufferSize);

  // The file position of the next unread byte.
  int64_t offset() const {
    return fileOffset_ - static_cast<int64_t>(bufferSize_) + static_cast<int64_t>(bufferOffset_);
  }
  size_t remainingInBuffer() const { return bufferSize_ - bufferOffset_; }

  // Makes at least `bytes` bytes available when the file has them; returns
  // how many are available now.
  size_t loadBytes(size_t bytes);
  // The caller loads enough bytes first.
  void skip(size_t bytes);
  // A view into the buffer, valid until the next loadBytes.
  std::span<const uint8_t> viewBytes(size_t bytes);

 private:
  RandomAccessFile& file_;
  std::vector<uint8_t> buffer_;
  size_t bufferSize_ = 0;
  size_t bufferOffset_ = 0;
  int64_t fileOffset_ = 0;
};

}  // namespace pelm
