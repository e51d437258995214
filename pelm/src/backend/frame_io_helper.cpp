#include "backend/frame_io_helper.h"

#include "binary/binary_reader_impl.h"
#include "binary/frame_format.h"
#include "binary/little_endian.h"
#include "binary/value_tags.h"
#include "box/keystore.h"
#include "pelm/crc32.h"
#include "pelm/error.h"

namespace pelm {

namespace {

using frame_format::kCrcSize;
using frame_format::kKeyKindSize;
using frame_format::kLengthFieldSize;
using frame_format::kMinReadableFrameLength;
using frame_format::kSmallestFrameLength;

uint32_t loadUint32At(std::span<const uint8_t> bytes, size_t offset) {
  return little_endian::loadUint32(bytes.data() + offset);
}

// The frame length at offset when the whole frame lies inside the bytes.
std::optional<size_t> completeFrameLength(std::span<const uint8_t> bytes, size_t offset) {
  if (bytes.size() - offset < kLengthFieldSize)
    return std::nullopt;
  size_t length = loadUint32At(bytes, offset);
  if (length > bytes.size() - offset)
    return std::nullopt;
  return length;
}

// Key kind, key size and value size agree with the length field.
bool layoutFits(std::span<const uint8_t> bytes, size_t offset, size_t length) {
  if (length < kSmallestFrameLength)
    return false;
  const size_t keyKindAt = offset + kLengthFieldSize;
  size_t keyLength;
  switch (bytes[keyKindAt]) {
    case kKeyKindInt:
      keyLength = frame_format::kIntKeySize;
      break;
    case kKeyKindString:
      keyLength = 1 + size_t{bytes[keyKindAt + kKeyKindSize]};
      break;
    default:
      return false;
  }
  const size_t fixed = kLengthFieldSize + kKeyKindSize + keyLength + kCrcSize;
  return length >= fixed && frame_format::isValueLength(length - fixed);
}

}  // namespace

bool FrameIoHelper::frameChecksAt(std::span<const uint8_t> bytes, size_t offset, uint32_t keyCrc) {
  std::optional<size_t> length = completeFrameLength(bytes, offset);
  if (!length || !layoutFits(bytes, offset, *length))
    return false;
  uint32_t stored = loadUint32At(bytes, offset + *length - kCrcSize);
  return Crc32::compute(bytes.data() + offset, *length - kCrcSize, keyCrc) == stored;
}

size_t FrameIoHelper::findNextGoodFrame(std::span<const uint8_t> bytes, size_t damaged,
                                        uint32_t keyCrc) {
  // Most damage spares the length field: the next frame starts right after.
  if (std::optional<size_t> length = completeFrameLength(bytes, damaged);
      length && *length >= kSmallestFrameLength && frameChecksAt(bytes, damaged + *length, keyCrc))
    return damaged + *length;
  for (size_t offset = damaged + 1; offset + kSmallestFrameLength <= bytes.size(); ++offset) {
    if (frameChecksAt(bytes, offset, keyCrc))
      return offset;
  }
  return bytes.size();
}

LoadResult FrameIoHelper::framesFromBytes(std::span<const uint8_t> bytes, Keystore& keystore,
                                          const TypeRegistry& registry, PelmCipher& cipher) {
  const uint32_t keyCrc = cipher.calculateKeyCrc();
  LoadResult result;
  bool anyGood = false;
  size_t offset = 0;
  while (offset < bytes.size()) {
    // A length field too short to read is damage like any other: it never stops the
    // frames after it from loading.
    std::optional<size_t> length = completeFrameLength(bytes, offset);
    if (length && *length >= kMinReadableFrameLength) {
      BinaryReaderImpl reader(bytes.subspan(offset), registry);
      if (FramePtr frame = reader.readFrame(cipher, static_cast<int64_t>(offset))) {
        keystore.insert(std::move(frame), false);
        anyGood = true;
        offset += *length;
        continue;
      }
    }
    size_t next = findNextGoodFrame(bytes, offset, keyCrc);
    if (next == bytes.size()) {
      // A first frame that is complete and yet fails, with nothing good
      // after it, is no torn write: the key is wrong or the file is no box.
      const bool nothingReadable = !anyGood && offset == 0;
      if (nothingReadable && length)
        throw PelmError(kNoFramePassesItsCheck);
      result.dropped.push_back(
          {nothingReadable ? DropReason::nothingReadable : DropReason::tornTail,
           static_cast<int64_t>(offset), static_cast<int64_t>(bytes.size() - offset)});
      break;
    }
    result.dropped.push_back({DropReason::damagedFrames, static_cast<int64_t>(offset),
                              static_cast<int64_t>(next - offset)});
    offset = next;
  }
  return result;
}

LoadResult FrameIoHelper::framesFromFile(FileSystem& fileSystem, const std::string& path,
                                         Keystore& keystore, const TypeRegistry& registry,
                                         PelmCipher& cipher) {
  std::vector<uint8_t> bytes = fileSystem.readWhole(path);
  return framesFromBytes(bytes, keystore, registry, cipher);
}

}  // namespace pelm
