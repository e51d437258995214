#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pelm/file_system.h"

namespace pelm {

// Writes a file from its first byte on in large chunks: bytes are collected
// until 64000 or more are waiting, then written with one call.
class BufferedFileWriter {
 public:
  static constexpr size_t kMaxBufferSize = 64000;

  explicit BufferedFileWriter(RandomAccessFile& file) : file_(file) {}

  void write(std::span<const uint8_t> bytes);
  void flush();
  // Bytes written to the file so far.
  int64_t fileOffset() const { return fileOffset_; }

 private:
  RandomAccessFile& file_;
  std::vector<uint8_t> builder_;
  int64_t fileOffset_ = 0;
};

}  // namespace pelm
