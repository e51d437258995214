#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "backend/load_budget.h"
#include "binary/frame_format.h"
#include "binary/little_endian.h"
#include "binary/value_tags.h"
#include "io/file_window.h"

// What a loader reads of a frame in a box file before and for its check:
// whether its length fits in the file, whether its head agrees with that
// length, and its checksum.
namespace pelm::frame_layout {

// The bytes before the value that tell whether a frame's layout can hold:
// its length, key kind and a text key's length byte.
inline constexpr size_t kFrameHeadSize =
    frame_format::kLengthFieldSize + frame_format::kKeyKindSize + 1;

// A frame up to this long is short: it is checked as it stands, whatever
// follows it, and a resync checks it from its bytes. Its checksum costs
// little even when a damaged length field made it up.
inline constexpr size_t kShortFrameLength = 4096;

// The frame length at offset when the whole frame lies inside the file.
std::optional<size_t> completeFrameLength(FileWindow& window, size_t offset);

// The length of the frame that `head` (kFrameHeadSize bytes) starts, when that
// frame lies within the `room` bytes from its start to the file's end and its
// key kind, key size and value size agree with its length field; else 0, which
// no frame is long. `room` holds at least the smallest frame: no frame starts
// closer to the end.
//
// A resync asks this at every offset of a damaged stretch, so it is defined
// here for the compiler to fold into the scan. The refusal that turns away
// nearly every offset of junk comes first: a length below the smallest frame
// or past the room, in one unsigned compare, since a length below the
// smallest wraps round to more than any room. Zero bytes and 0xff bytes then
// cost the same. It is marked likely, as it is at nearly every offset a
// resync passes: the scan then goes on to the next offset without a jump.
inline size_t fittingFrameLengthOrZero(const uint8_t* head, size_t room) {
  using frame_format::kCrcSize;
  using frame_format::kKeyKindSize;
  using frame_format::kLengthFieldSize;
  using frame_format::kSmallestFrameLength;
  assert(room >= kSmallestFrameLength);
  const size_t length = little_endian::loadUint32(head);
  if (length - kSmallestFrameLength > room - kSmallestFrameLength) [[likely]]
    return 0;
  size_t keyLength;
  switch (head[kLengthFieldSize]) {
    case kKeyKindInt:
      keyLength = frame_format::kIntKeySize;
      break;
    case kKeyKindString:
      keyLength = 1 + size_t{head[kLengthFieldSize + kKeyKindSize]};
      break;
    default:
      return 0;
  }
  const size_t fixed = kLengthFieldSize + kKeyKindSize + keyLength + kCrcSize;
  if (length < fixed || !frame_format::isValueLength(length - fixed))
    return 0;
  return length;
}

// The same as an optional, for any room. Made from the plain length at one
// place: an optional returned from each refusal is kept in memory by the
// compiler, which then stores its flag at every offset of the scan.
inline std::optional<size_t> fittingFrameLength(std::span<const uint8_t> head, size_t room) {
  const size_t length =
      room < frame_format::kSmallestFrameLength ? 0 : fittingFrameLengthOrZero(head.data(), room);
  return length == 0 ? std::nullopt : std::optional<size_t>(length);
}

// Whether the frame at offset lies in the file with a head that agrees with
// its length.
inline bool looksLikeAFrame(FileWindow& window, size_t offset) {
  const size_t room = window.size() - offset;
  return room >= frame_format::kSmallestFrameLength &&
         fittingFrameLength(window.bytesAt(offset, kFrameHeadSize), room).has_value();
}

// The frame's stored checksum matches its bytes; their length is spent from
// the budget.
bool checksumMatches(FileWindow& window, size_t offset, size_t length, uint32_t keyCrc,
                     LoadBudget& budget);

}  // namespace pelm::frame_layout
