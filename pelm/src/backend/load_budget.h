#pragma once

#include <cstddef>
#include <cstdint>

#include "pelm/error.h"

namespace pelm {

inline constexpr const char* kLoadTooCostly =
    "Cannot open box: stepping over its damaged frames takes far more work than reading the "
    "file. It was left as it is.";

// The bytes one load may checksum (and so decipher and decode): a small
// multiple of the file's length and a fixed allowance, so that no arrangement
// of bytes, such as length fields planted to look like many long frames, makes
// an open cost much more than reading the file. A good file spends about its
// length, and damage little more: a resync spends a byte for each byte it
// passes and checksums only the frames it may land on.
class LoadBudget {
 public:
  static constexpr size_t kBytesPerFileByte = 16;
  static constexpr size_t kAllowance = size_t{1} << 20;

  explicit LoadBudget(size_t fileLength)
      : limit_(fileLength > (SIZE_MAX - kAllowance) / kBytesPerFileByte
                   ? SIZE_MAX
                   : fileLength * kBytesPerFileByte + kAllowance) {}

  // PelmError kLoadTooCostly once the bytes spent pass the limit.
  void spend(size_t bytes) {
    spent_ += bytes;
    if (spent_ > limit_)
      throw PelmError(kLoadTooCostly);
  }
  size_t spent() const { return spent_; }
  size_t limit() const { return limit_; }
  bool exhausted() const { return spent_ > limit_; }

 private:
  size_t limit_;
  size_t spent_ = 0;
};

}  // namespace pelm
