#include "backend/frame_io_helper.h"

#include "pelm/binary_reader_impl.h"
#include "pelm/crc32.h"
#include "pelm/error.h"
#include "pelm/keystore.h"

namespace pelm {

namespace {

// The smallest frame: length, key kind 1 with an empty text, CRC.
constexpr size_t kMinFrameLength = 4 + 1 + 1 + 4;
constexpr size_t kIvLength = 16;
constexpr size_t kBlockLength = 16;

uint32_t readUint32(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<uint32_t>(bytes[offset + 2]) << 16 |
         static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// The frame length at offset when the whole frame lies inside the bytes.
std::optional<size_t> completeFrameLength(std::span<const uint8_t> bytes, size_t offset) {
  if (bytes.size() - offset < 4)
    return std::nullopt;
  size_t length = readUint32(bytes, offset);
  if (length > bytes.size() - offset)
    return std::nullopt;
  return length;
}

// Key kind, key size and value size agree with the length field.
bool layoutFits(std::span<const uint8_t> bytes, size_t offset, size_t length) {
  if (length < kMinFrameLength)
    return false;
  size_t keyLength;
  switch (bytes[offset + 4]) {
    case 0:
      keyLength = 4;
      break;
    case 1:
      keyLength = 1 + size_t{bytes[offset + 5]};
      break;
    default:
      return false;
  }
  size_t fixed = 4 + 1 + keyLength + 4;
  if (length < fixed)
    return false;
  size_t valueLength = length - fixed;
  return valueLength == 0 ||
         (valueLength >= kIvLength + kBlockLength && (valueLength - kIvLength) % kBlockLength == 0);
}

}  // namespace

bool FrameIoHelper::frameChecksAt(std::span<const uint8_t> bytes, size_t offset, uint32_t keyCrc) {
  std::optional<size_t> length = completeFrameLength(bytes, offset);
  if (!length || !layoutFits(bytes, offset, *length))
    return false;
  uint32_t stored = readUint32(bytes, offset + *length - 4);
  return Crc32::compute(bytes.data() + offset, *length - 4, keyCrc) == stored;
}

size_t FrameIoHelper::findNextGoodFrame(std::span<const uint8_t> bytes, size_t damaged,
                                        uint32_t keyCrc) {
  // Most damage spares the length field: the next frame starts right after.
  if (std::optional<size_t> length = completeFrameLength(bytes, damaged);
      length && *length >= kMinFrameLength && frameChecksAt(bytes, damaged + *length, keyCrc))
    return damaged + *length;
  for (size_t offset = damaged + 1; offset + kMinFrameLength <= bytes.size(); ++offset) {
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
    // A length field below 8 is damage like any other: it never stops the
    // frames after it from loading.
    std::optional<size_t> length = completeFrameLength(bytes, offset);
    if (length && *length >= 8) {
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
      if (!anyGood && offset == 0) {
        if (length)
          throw PelmError(kNoFramePassesItsCheck);
        result.nothingReadable = true;
      }
      result.tailOffset = static_cast<int64_t>(offset);
      break;
    }
    result.skippedDamage = true;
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
