/*
 * Reads a file forward from byte 0 through one reusable buffer. Callers call loadBytes for the
 * bytes they need, then consume them with skip or viewBytes. offset() is derived from fileOffset_
 * (the bytes fetched so far), bufferSize_ (the valid bytes in the buffer) and bufferOffset_ (the
 * next unread byte in the buffer).
 */
#include "io/buffered_file_reader.h"

#include <cassert>
#include <cstring>

namespace pelm {

BufferedFileReader::BufferedFileReader(RandomAccessFile& file, size_t bufferSize)
    : file_(file), buffer_(bufferSize) {}

// Unread bytes are moved to the front and the rest of the buffer is filled from the file. For
// example, with 64000 bytes held, 63990 consumed and 20 asked for, 10 bytes move to the front and
// up to 63990 bytes are read. The result can be below `bytes` at end of file.
size_t BufferedFileReader::loadBytes(size_t bytes) {
  size_t available = remainingInBuffer();
  if (available >= bytes)
    return available;
  if (buffer_.size() < bytes)
    buffer_.resize(bytes);
  std::memmove(buffer_.data(), buffer_.data() + bufferOffset_, available);
  bufferOffset_ = 0;
  size_t n = file_.readAt(fileOffset_, buffer_.data() + available, buffer_.size() - available);
  bufferSize_ = available + n;
  fileOffset_ += static_cast<int64_t>(n);
  return bufferSize_;
}

void BufferedFileReader::skip(size_t bytes) {
  assert(bytes <= remainingInBuffer());
  bufferOffset_ += bytes;
}

// The span points into buffer_, which the memmove or resize in loadBytes overwrites or
// reallocates.
std::span<const uint8_t> BufferedFileReader::viewBytes(size_t bytes) {
  assert(bytes <= remainingInBuffer());
  std::span<const uint8_t> view(buffer_.data() + bufferOffset_, bytes);
  bufferOffset_ += bytes;
  return view;
}

}  // namespace pelm
