#include "backend/frame_io_helper.h"

#include <atomic>

#include "backend/frame_layout.h"
#include "backend/resync.h"
#include "binary/binary_reader_impl.h"
#include "binary/frame_format.h"
#include "box/keystore.h"
#include "pelm/error.h"

namespace pelm {

namespace {

using frame_format::kMinReadableFrameLength;
using frame_layout::checksumMatches;
using frame_layout::completeFrameLength;
using frame_layout::kFrameHeadSize;
using frame_layout::kShortFrameLength;
using frame_layout::looksLikeAFrame;

std::atomic<size_t> readChunkSize{FrameIoHelper::kDefaultReadChunkSize};

}  // namespace

bool FrameIoHelper::checkedAsItStands(FileWindow& window, size_t offset, size_t length) {
  if (length <= kShortFrameLength)
    return true;
  // One request for the frame and what follows it, so that the window keeps
  // the frame for its check.
  window.bytesAt(offset, std::min(window.size() - offset, length + kFrameHeadSize));
  const size_t end = offset + length;
  if (end == window.size())
    return true;
  return looksLikeAFrame(window, end);
}

bool FrameIoHelper::lengthsChainToTheEnd(FileWindow& window, size_t firstLength, uint32_t keyCrc,
                                         LoadBudget& budget) {
  // A first frame that reaches the end alone may owe that to a damaged
  // length: only a resync tells.
  if (firstLength == window.size())
    return false;
  for (size_t offset = firstLength; offset < window.size();) {
    std::optional<size_t> next = completeFrameLength(window, offset);
    // A torn last frame, or a damaged length that led into the middle of a
    // good frame: only a resync tells them apart.
    if (!next)
      return false;
    if (!looksLikeAFrame(window, offset) || checksumMatches(window, offset, *next, keyCrc, budget))
      return false;
    offset += *next;
  }
  return true;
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
  // When no frame passes its check and the first lies whole in the file, the
  // key is wrong or the file is no box: nothing was torn.
  const bool firstFrameComplete = completeFrameLength(window, 0).has_value();
  size_t offset = 0;
  // The frame at offset was found by a resync, which checked it already.
  bool landed = false;
  try {
    while (offset < size) {
      // A length field too short to read is damage like any other: it never stops the
      // frames after it from loading.
      std::optional<size_t> length = completeFrameLength(window, offset);
      if (length && *length < kMinReadableFrameLength)
        length.reset();
      const bool readAsItIs = length && (landed || checkedAsItStands(window, offset, *length));
      landed = false;
      if (readAsItIs) {
        budget.spend(*length);
        BinaryReaderImpl reader(window.bytesAt(offset, *length), registry);
        if (FramePtr frame = reader.readFrame(cipher, static_cast<int64_t>(offset))) {
          keystore.insert(std::move(frame), false);
          anyGood = true;
          offset += *length;
          continue;
        }
        // Under a wrong key every frame fails, and their lengths lead from
        // one to the next through the whole file.
        if (!anyGood && offset == 0 && lengthsChainToTheEnd(window, *length, keyCrc, budget))
          throw PelmError(kNoFramePassesItsCheck);
      }
      size_t next = Resync(window, offset, keyCrc, budget).landing(length, !readAsItIs);
      if (next == offset) {
        landed = true;
        continue;
      }
      if (next == size) {
        const bool nothingReadable = !anyGood && offset == 0;
        if (nothingReadable && firstFrameComplete)
          throw PelmError(kNoFramePassesItsCheck);
        result.dropped.push_back(
            {nothingReadable ? DropReason::nothingReadable : DropReason::tornTail,
             static_cast<int64_t>(offset), static_cast<int64_t>(size - offset)});
        break;
      }
      result.dropped.push_back({DropReason::damagedFrames, static_cast<int64_t>(offset),
                                static_cast<int64_t>(next - offset)});
      offset = next;
      landed = true;
    }
  } catch (const PelmError&) {
    // A damaged length among frames that all fail under a wrong key sends
    // the resync through the file until the budget runs out: with nothing
    // passed, that is still a wrong key.
    if (budget.exhausted() && !anyGood && firstFrameComplete)
      throw PelmError(kNoFramePassesItsCheck);
    throw;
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
