#include "backend/frame_io_helper.h"

#include <atomic>
#include <queue>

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
  return checksumMatches(window, offset, *length, keyCrc, budget);
}

namespace {

// A frame that a resync may land on.
struct Candidate {
  size_t start;
  size_t length;
  size_t end() const { return start + length; }
  // The frame that ends first, and of two that end together the shorter,
  // holds no other candidate: it is the one to land on.
  bool before(const Candidate& other) const {
    return end() != other.end() ? end() < other.end() : length < other.length;
  }
};

struct EndsLater {
  bool operator()(const Candidate& a, const Candidate& b) const { return b.before(a); }
};

// A frame up to this long is checked as it stands, whatever follows it: its
// checksum costs little even when a damaged length field made it up.
constexpr size_t kCheckedWhateverFollows = 4096;

// Candidates met and not checked yet, at most a fixed number of them.
constexpr size_t kMaxPendingCandidates = 1024;

}  // namespace

bool FrameIoHelper::checksumMatches(FileWindow& window, size_t offset, size_t length,
                                    uint32_t keyCrc, LoadBudget& budget) {
  budget.spend(length);
  std::span<const uint8_t> frame = window.bytesAt(offset, length);
  const uint32_t stored = little_endian::loadUint32(frame.data() + length - kCrcSize);
  return Crc32::compute(frame.data(), length - kCrcSize, keyCrc) == stored;
}

bool FrameIoHelper::checkedAsItStands(FileWindow& window, size_t offset, size_t length) {
  if (length <= kCheckedWhateverFollows)
    return true;
  // One request for the frame and what follows it, so that the window keeps
  // the frame for its check.
  window.bytesAt(offset, std::min(window.size() - offset, length + kFrameHeadSize));
  const size_t end = offset + length;
  if (end == window.size())
    return true;
  std::optional<size_t> next = completeFrameLength(window, end);
  return next && *next >= kSmallestFrameLength &&
         layoutFits(window.bytesAt(end, kFrameHeadSize), *next);
}

bool FrameIoHelper::lengthsChainToTheEnd(FileWindow& window, size_t firstLength, uint32_t keyCrc,
                                         LoadBudget& budget) {
  for (size_t offset = firstLength; offset < window.size();) {
    std::optional<size_t> next = completeFrameLength(window, offset);
    // A torn last frame, or a damaged length that led into the middle of a
    // good frame: only a resync tells them apart.
    if (!next)
      return false;
    if (*next < kSmallestFrameLength ||
        !layoutFits(window.bytesAt(offset, kFrameHeadSize), *next) ||
        checksumMatches(window, offset, *next, keyCrc, budget))
      return false;
    offset += *next;
  }
  return true;
}

size_t FrameIoHelper::findNextGoodFrame(FileWindow& window, size_t damaged,
                                        std::optional<size_t> damagedLength, uint32_t keyCrc,
                                        LoadBudget& budget, bool damagedMayPass) {
  const size_t size = window.size();
  // Frames the store wrote never overlap, so of two that pass their check the
  // one inside the other wins: landing on the one that ends first never
  // checksums the long frames that the bytes just before a good frame seem
  // to start.
  std::optional<Candidate> best;
  std::priority_queue<Candidate, std::vector<Candidate>, EndsLater> pending;
  const auto pend = [&](Candidate candidate) {
    if (best && !candidate.before(*best))
      return;
    if (pending.size() == kMaxPendingCandidates) {
      // Checked early, so that no file makes the queue grow without bound.
      const Candidate first = pending.top();
      pending.pop();
      if (checksumMatches(window, first.start, first.length, keyCrc, budget)) {
        best = first;
        pending = {};
        if (!candidate.before(first))
          return;
      }
    }
    // Read now, as a check would read it: checking it later reads nothing
    // again.
    window.bytesAt(candidate.start, candidate.length);
    pending.push(candidate);
  };

  if (damagedLength && damagedMayPass) {
    pend({damaged, *damagedLength});
  } else if (damagedLength && damaged + *damagedLength < size) {
    // Where the damaged frame's own length points, first: after damage
    // anywhere but in the length field, the next frame starts there.
    const size_t next = damaged + *damagedLength;
    const std::optional<size_t> nextLength = completeFrameLength(window, next);
    if (nextLength && checkedAsItStands(window, next, *nextLength) &&
        frameChecksAt(window, next, keyCrc, budget))
      best = Candidate{next, *completeFrameLength(window, next)};
  }
  // Offset by offset, so that a good frame inside the damaged frame's claimed
  // extent is found too.
  for (size_t offset = damaged + 1;; ++offset) {
    while (!pending.empty() && pending.top().end() <= offset) {
      const Candidate first = pending.top();
      pending.pop();
      if (checksumMatches(window, first.start, first.length, keyCrc, budget))
        return first.start;
    }
    if (best && best->end() == offset)
      return best->start;
    if (offset == size)
      return size;
    if (offset + kSmallestFrameLength > size || (best && offset == best->start))
      continue;
    std::optional<size_t> length = completeFrameLength(window, offset);
    if (length && *length >= kSmallestFrameLength &&
        layoutFits(window.bytesAt(offset, kFrameHeadSize), *length))
      pend({offset, *length});
  }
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
      size_t next = findNextGoodFrame(window, offset, length, keyCrc, budget, !readAsItIs);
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
