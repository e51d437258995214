#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "pelm/file_system.h"

namespace pelm {

// A stretch of a file held in memory and addressed by absolute offset. The
// box loader asks for one frame's bytes at a time; the window reads the file
// in chunks, carrying over the start of a frame that a chunk cut, and grows
// only for a frame longer than a chunk. Its buffer keeps room for twice what
// was asked, so a reader that moves forward makes it read every byte once and
// move fewer bytes than it advanced, however its requests overlap. Asking for
// bytes before the held stretch reads them again, so a reader may look back
// without the window keeping what lies behind it.
class FileWindow {
 public:
  // Over an open file, whose length is taken now.
  FileWindow(RandomAccessFile& file, size_t chunkSize);
  // Over bytes already in memory: nothing is read or copied.
  explicit FileWindow(std::span<const uint8_t> bytes);

  size_t size() const { return size_; }
  // The window's own work so far: bytes read from the file, and bytes moved
  // or copied inside memory.
  size_t bytesRead() const { return bytesRead_; }
  size_t bytesMoved() const { return bytesMoved_; }

  // The bytes [offset, offset + length) of the file, which the caller keeps
  // within size(). Valid until the next call.
  std::span<const uint8_t> bytesAt(size_t offset, size_t length) {
    if (offset >= heldFrom_ && offset - heldFrom_ + length <= held_.size())
      return held_.subspan(offset - heldFrom_, length);
    return refill(offset, length);
  }

 private:
  std::span<const uint8_t> refill(size_t offset, size_t length);

  RandomAccessFile* file_ = nullptr;
  size_t chunkSize_ = 0;
  size_t size_ = 0;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t capacity_ = 0;
  // The bytes of the file from heldFrom_ that the window holds.
  size_t heldFrom_ = 0;
  std::span<const uint8_t> held_;
  size_t bytesRead_ = 0;
  size_t bytesMoved_ = 0;
};

}  // namespace pelm
