#include "backend/frame_io_helper.h"

#include <atomic>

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

// The bytes before the value that tell whether a frame's layout can hold:
// its length, key kind and a text key's length byte.
constexpr size_t kFrameHeadSize = kLengthFieldSize + kKeyKindSize + 1;

std::atomic<size_t> readChunkSize{FrameIoHelper::kDefaultReadChunkSize};

// The frame length at offset when the whole frame lies inside the file.
std::optional<size_t> completeFrameLength(FileWindow& window, size_t offset) {
  if (window.size() - offset < kLengthFieldSize)
    return std::nullopt;
  size_t length = little_endian::loadUint32(window.bytesAt(offset, kLengthFieldSize).data());
  if (length > window.size() - offset)
    return std::nullopt;
  return length;
}

// Key kind, key size and value size agree with the length field.
bool layoutFits(std::span<const uint8_t> head, size_t length) {
  if (length < kSmallestFrameLength)
    return false;
  size_t keyLength;
  switch (head[kLengthFieldSize]) {
    case kKeyKindInt:
      keyLength = frame_format::kIntKeySize;
      break;
    case kKeyKindString:
      keyLength = 1 + size_t{head[kLengthFieldSize + kKeyKindSize]};
      break;
    default:
      return false;
  }
  const size_t fixed = kLengthFieldSize + kKeyKindSize + keyLength + kCrcSize;
  return length >= fixed && frame_format::isValueLength(length - fixed);
}

}  // namespace

void LoadBudget::spend(size_t bytes) {
  spent_ += bytes;
  if (spent_ > limit_)
    throw PelmError(kLoadTooCostly);
}

bool FrameIoHelper::frameChecksAt(FileWindow& window, size_t offset, uint32_t keyCrc,
                                  LoadBudget& budget) {
  std::optional<size_t> length = completeFrameLength(window, offset);
  // The layout is looked at first, so that most offsets cost a few bytes and
  // no frame that cannot be one makes the window grow.
  if (!length || *length < kSmallestFrameLength ||
      !layoutFits(window.bytesAt(offset, kFrameHeadSize), *length))
    return false;
  budget.spend(*length);
  std::span<const uint8_t> frame = window.bytesAt(offset, *length);
  const uint32_t stored = little_endian::loadUint32(frame.data() + *length - kCrcSize);
  return Crc32::compute(frame.data(), *length - kCrcSize, keyCrc) == stored;
}

size_t FrameIoHelper::findNextGoodFrame(FileWindow& window, size_t damaged, uint32_t keyCrc,
                                        LoadBudget& budget) {
  // Offset by offset, never jumping ahead to where the damaged frame's length
  // points and back: a good frame inside it is found too, and the window
  // never reads a byte twice.
  for (size_t offset = damaged + 1; offset + kSmallestFrameLength <= window.size(); ++offset) {
    if (frameChecksAt(window, offset, keyCrc, budget))
      return offset;
  }
  return window.size();
}

LoadResult FrameIoHelper::framesFromWindow(FileWindow& window, Keystore& keystore,
                                           const TypeRegistry& registry, PelmCipher& cipher) {
  LoadBudget budget(window.size());
  return framesFromWindow(window, keystore, registry, cipher, budget);
}

LoadResult FrameIoHelper::framesFromWindow(FileWindow& window, Keystore& keystore,
                                           const TypeRegistry& registry, PelmCipher& cipher,
                                           LoadBudget& budget) {
  const uint32_t keyCrc = cipher.calculateKeyCrc();
  const size_t size = window.size();
  LoadResult result;
  result.fileLength = static_cast<int64_t>(size);
  bool anyGood = false;
  size_t offset = 0;
  while (offset < size) {
    // A length field too short to read is damage like any other: it never stops the
    // frames after it from loading.
    std::optional<size_t> length = completeFrameLength(window, offset);
    if (length && *length >= kMinReadableFrameLength) {
      budget.spend(*length);
      BinaryReaderImpl reader(window.bytesAt(offset, *length), registry);
      if (FramePtr frame = reader.readFrame(cipher, static_cast<int64_t>(offset))) {
        keystore.insert(std::move(frame), false);
        anyGood = true;
        offset += *length;
        continue;
      }
    }
    size_t next = findNextGoodFrame(window, offset, keyCrc, budget);
    if (next == size) {
      // A first frame that is complete and yet fails, with nothing good
      // after it, is no torn write: the key is wrong or the file is no box.
      const bool nothingReadable = !anyGood && offset == 0;
      if (nothingReadable && length)
        throw PelmError(kNoFramePassesItsCheck);
      result.dropped.push_back(
          {nothingReadable ? DropReason::nothingReadable : DropReason::tornTail,
           static_cast<int64_t>(offset), static_cast<int64_t>(size - offset)});
      break;
    }
    result.dropped.push_back({DropReason::damagedFrames, static_cast<int64_t>(offset),
                              static_cast<int64_t>(next - offset)});
    offset = next;
  }
  return result;
}

LoadResult FrameIoHelper::framesFromBytes(std::span<const uint8_t> bytes, Keystore& keystore,
                                          const TypeRegistry& registry, PelmCipher& cipher) {
  FileWindow window(bytes);
  return framesFromWindow(window, keystore, registry, cipher);
}

LoadResult FrameIoHelper::framesFromFile(FileSystem& fileSystem, const std::string& path,
                                         Keystore& keystore, const TypeRegistry& registry,
                                         PelmCipher& cipher) {
  std::unique_ptr<RandomAccessFile> file = fileSystem.open(path, FileMode::read);
  FileWindow window(*file, readChunkSize.load(std::memory_order_relaxed));
  LoadResult result = framesFromWindow(window, keystore, registry, cipher);
  file->close();
  return result;
}

void FrameIoHelper::setReadChunkSize(size_t bytes) {
  readChunkSize.store(bytes == 0 ? kDefaultReadChunkSize : bytes, std::memory_order_relaxed);
}

}  // namespace pelm
