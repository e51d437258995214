/*
 * Appends written bytes to one vector and hands them to the file at fileOffset_ in a single call
 * once 64000 or more wait, or when flush is called.
 */
#include "io/buffered_file_writer.h"

namespace pelm {

void BufferedFileWriter::write(std::span<const uint8_t> bytes) {
  builder_.insert(builder_.end(), bytes.begin(), bytes.end());
  if (builder_.size() >= kMaxBufferSize)
    flush();
}

void BufferedFileWriter::flush() {
  if (builder_.empty())
    return;
  std::vector<uint8_t> bytes;
  bytes.swap(builder_);
  // fileOffset_ moves on only after the write returns.
  file_.write(fileOffset_, bytes.data(), bytes.size());
  fileOffset_ += static_cast<int64_t>(bytes.size());
}

}  // namespace pelm
