#include "backend/frame_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "binary/value_tags.h"

namespace pelm {
namespace {

using frame_layout::fittingFrameLength;
using frame_layout::kFrameHeadSize;

struct HeadCase {
  const char* what;
  uint32_t length;
  uint8_t keyKind;
  uint8_t keyLengthByte;  // a text key's length; the first byte of an integer key
  size_t room;
  std::optional<size_t> expected;
};

std::array<uint8_t, kFrameHeadSize> headOf(const HeadCase& c) {
  return {static_cast<uint8_t>(c.length),
          static_cast<uint8_t>(c.length >> 8),
          static_cast<uint8_t>(c.length >> 16),
          static_cast<uint8_t>(c.length >> 24),
          c.keyKind,
          c.keyLengthByte};
}

// Length field 4, key kind 1, an integer key 4 or a text key 1 + n, the value
// empty or an IV and whole blocks, the checksum 4.
TEST(FrameLayout, FittingFrameLength) {
  const std::vector<HeadCase> cases = {
      {"integer key, no value", 13, kKeyKindInt, 0, 13, 13},
      {"integer key, one block", 45, kKeyKindInt, 0, 100, 45},
      {"empty text key, no value: the smallest", 10, kKeyKindString, 0, 10, 10},
      {"text key of two", 12, kKeyKindString, 2, 12, 12},
      {"text key of 255, one block", 4 + 1 + 256 + 32 + 4, kKeyKindString, 255, 1000, 297},
      {"shorter than the smallest", 9, kKeyKindString, 0, 100, std::nullopt},
      {"one byte past the file's end", 13, kKeyKindInt, 0, 12, std::nullopt},
      {"unknown key kind", 13, 7, 0, 13, std::nullopt},
      {"text key longer than the frame", 12, kKeyKindString, 200, 100, std::nullopt},
      {"an IV with no block", 29, kKeyKindInt, 0, 100, std::nullopt},
      {"a block and one byte", 46, kKeyKindInt, 0, 100, std::nullopt},
      {"the largest length, in a smaller file", 0xFFFFFFFF, kKeyKindInt, 0, 1 << 20, std::nullopt},
  };
  for (const HeadCase& c : cases) {
    const auto head = headOf(c);
    EXPECT_EQ(fittingFrameLength(head, c.room), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace pelm
