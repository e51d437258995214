#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "pelm/value.h"

namespace pelm {

// A record's key in its box: an integer (0 to 4,294,967,295 on disk) or a
// text of at most 255 characters U+0000 to U+00FF.
using Key = std::variant<int64_t, std::u16string>;

// The key in the text form used in messages.
std::string keyToString(const Key& key);

// One change to a box, in memory and in its file. The key index, the backend
// and compaction share one Frame object, so the offsets the backend assigns
// are seen by the index.
struct Frame {
  Key key;
  Value value;  // null in a deletion frame
  bool deleted = false;
  std::optional<int64_t> length;  // bytes in the file, once written or read
  int64_t offset = -1;            // position in the file; -1 while not on disk

  static std::shared_ptr<Frame> valueFrame(Key key, Value value) {
    return std::make_shared<Frame>(Frame{std::move(key), std::move(value), false, {}, -1});
  }
  static std::shared_ptr<Frame> deletion(Key key) {
    return std::make_shared<Frame>(Frame{std::move(key), Value(), true, {}, -1});
  }
};
using FramePtr = std::shared_ptr<Frame>;

}  // namespace pelm
