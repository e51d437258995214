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

// The head test as it was first written: the length against the smallest
// frame and the room apart, then the key and the value.
std::optional<size_t> headTestAsFirstWritten(const std::array<uint8_t, kFrameHeadSize>& head,
                                             size_t room) {
  const size_t length =
      size_t{head[0]} | size_t{head[1]} << 8 | size_t{head[2]} << 16 | size_t{head[3]} << 24;
  if (length < frame_format::kSmallestFrameLength || length > room)
    return std::nullopt;
  size_t keyLength;
  if (head[4] == kKeyKindInt)
    keyLength = 4;
  else if (head[4] == kKeyKindString)
    keyLength = 1 + size_t{head[5]};
  else
    return std::nullopt;
  const size_t fixed = 4 + 1 + keyLength + 4;
  if (length < fixed || !frame_format::isValueLength(length - fixed))
    return std::nullopt;
  return length;
}

// Every head keeps the decision it had: lengths round the smallest frame, the
// room and the value's block sizes, zero and 0xff bytes, against rooms from none
// up to the largest (the plain form only where a frame can start).
TEST(FrameLayout, FittingFrameLengthDecidesAsFirstWritten) {
  std::vector<uint32_t> lengths = {0xFFFFFFFF, 0xFFFFFFF0, 0x7FFFFFFF, 1u << 20, (1u << 20) + 1};
  for (uint32_t length = 0; length <= 400; ++length)
    lengths.push_back(length);
  const std::vector<size_t> rooms = {0,  1,  9,   10,  11,      12,         13,         14,
                                     45, 46, 297, 400, 1 << 20, 0xFFFFFFFE, 0xFFFFFFFF, SIZE_MAX};
  size_t fitting = 0;
  for (uint32_t length : lengths)
    for (uint8_t kind : {uint8_t{kKeyKindInt}, uint8_t{kKeyKindString}, uint8_t{2}, uint8_t{0xFF}})
      for (uint8_t keyByte : {0, 1, 2, 3, 19, 35, 200, 255})
        for (size_t room : rooms) {
          const auto head = headOf({"", length, kind, keyByte, room, std::nullopt});
          const std::optional<size_t> expected = headTestAsFirstWritten(head, room);
          fitting += expected.has_value();
          ASSERT_EQ(fittingFrameLength(head, room), expected)
              << "length " << length << ", kind " << int{kind} << ", key byte " << int{keyByte}
              << ", room " << room;
          if (room >= frame_format::kSmallestFrameLength) {  // where a frame can start
            ASSERT_EQ(frame_layout::fittingFrameLengthOrZero(head.data(), room),
                      expected.value_or(0));
          }
        }
  EXPECT_GT(fitting, 100u);  // the grid holds frames that fit, not only refusals
}

}  // namespace
}  // namespace pelm
