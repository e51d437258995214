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
  // A frame longer than a chunk gets a buffer of its own size; the next
  // refill that needs no more goes back to a chunk.
  const size_t capacity = std::max(chunkSize_, length);
  const size_t wanted = std::min(capacity, size_ - offset);

  // What the window already holds from offset on is kept, not read again.
  size_t kept = 0;
  const uint8_t* keptBytes = nullptr;
  if (offset >= heldFrom_ && offset - heldFrom_ < held_.size()) {
    keptBytes = held_.data() + (offset - heldFrom_);
    kept = std::min(held_.size() - (offset - heldFrom_), wanted);
  }
  if (capacity != capacity_) {
    auto grown = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    if (kept > 0)
      std::memcpy(grown.get(), keptBytes, kept);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  } else if (kept > 0) {
    std::memmove(buffer_.get(), keptBytes, kept);
  }

  const size_t read =
      file_->readAt(static_cast<int64_t>(offset + kept), buffer_.get() + kept, wanted - kept);
  if (read != wanted - kept)
    throw FileSystemError("Cannot read file", file_->path(), "it became shorter while read");
  heldFrom_ = offset;
  held_ = std::span<const uint8_t>(buffer_.get(), wanted);
  return held_.first(length);
}

}  // namespace pelm
