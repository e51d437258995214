#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "backend/load_budget.h"
#include "binary/frame_format.h"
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
// key kind, key size and value size agree with its length field.
std::optional<size_t> fittingFrameLength(std::span<const uint8_t> head, size_t room);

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
