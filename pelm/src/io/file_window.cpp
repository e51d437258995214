#include "io/file_window.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace pelm {

FileWindow::FileWindow(RandomAccessFile& file, size_t chunkSize)
    : file_(&file), chunkSize_(std::max<size_t>(chunkSize, 1)) {
  const int64_t length = file.length();
  size_ = length > 0 ? static_cast<size_t>(length) : 0;
}

FileWindow::FileWindow(std::span<const uint8_t> bytes) : size_(bytes.size()), held_(bytes) {}

std::span<const uint8_t> FileWindow::refill(size_t offset, size_t length) {
  assert(file_ && offset <= size_ && length <= size_ - offset);
  // A chunk from offset on, or the whole frame when it is longer.
  const size_t needed = std::min(std::max(chunkSize_, length), size_ - offset);
  const size_t end = offset + needed;
  size_t heldEnd = heldFrom_ + held_.size();
  if (offset < heldFrom_ || offset > heldEnd) {
    // Nothing of it is held: start afresh at offset.
    heldFrom_ = offset;
    heldEnd = offset;
  }
  held_ = {};

  if (end - heldFrom_ > capacity_) {
    // What lies before offset is let go; what the window holds from offset
    // on is kept, not read again.
    const size_t kept = heldEnd - offset;
    const uint8_t* keptBytes = buffer_.get() + (offset - heldFrom_);
    if (2 * needed > capacity_) {
      // Growing at least twofold (up to the file's size) keeps the copies
      // of all growths below twice the final size.
      const size_t capacity = std::min(std::max(2 * needed, 2 * capacity_), size_);
      auto grown = std::make_unique_for_overwrite<uint8_t[]>(capacity);
      if (kept > 0)
        std::memcpy(grown.get(), keptBytes, kept);
      buffer_ = std::move(grown);
      capacity_ = capacity;
    } else if (kept > 0) {
      // At least half the buffer lay before offset: the window advanced
      // further than it now moves.
      std::memmove(buffer_.get(), keptBytes, kept);
    }
    bytesMoved_ += kept;
    heldFrom_ = offset;
  }

  const size_t wanted = end - heldEnd;
  const size_t read =
      file_->readAt(static_cast<int64_t>(heldEnd), buffer_.get() + (heldEnd - heldFrom_), wanted);
  bytesRead_ += read;
  if (read != wanted)
    throw FileSystemError("Cannot read file", file_->path(), "it became shorter while read");
  held_ = std::span<const uint8_t>(buffer_.get(), end - heldFrom_);
  return held_.subspan(offset - heldFrom_, length);
}

}  // namespace pelm
