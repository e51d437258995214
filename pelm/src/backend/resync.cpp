#include "backend/resync.h"

#include <algorithm>

#include "backend/frame_layout.h"
#include "binary/frame_format.h"
#include "pelm/crc32.h"

namespace pelm {

namespace {

using frame_format::kSmallestFrameLength;
using frame_layout::kFrameHeadSize;
using frame_layout::kShortFrameLength;

// How far one look at the window reaches when nothing stops the scan sooner.
constexpr size_t kScanBlock = 16 * 1024;

// Candidates met and not checked yet: at most one for this many bytes of the
// file, and never fewer than the floor. The ciphertext of a box the store
// wrote looks like the head of a frame that fits in the file at about one
// offset in 2^43 / (bytes to the end), so that even a resync through a frame
// of 4 GiB keeps fewer than half that many waiting.
constexpr size_t kFileBytesPerPendingCandidate = 4096;
constexpr size_t kMinPendingCandidates = 1024;

// The CRC of the stretch [start, end) continued from `from`, given c and C,
// the CRCs of the file from one offset up to start and up to end. C is c
// moved along by the stretch's bits plus the stretch's own CRC, and the
// stretch's CRC continued from `from` is `from` moved along by those bits
// plus that same CRC: combining from ^ c with C gives it.
uint32_t crcOfStretch(size_t start, uint32_t crcUpToStart, size_t end, uint32_t crcUpToEnd,
                      uint32_t from) {
  return Crc32::combine(from ^ crcUpToStart, crcUpToEnd, end - start);
}

}  // namespace

Resync::Resync(FileWindow& window, size_t damaged, uint32_t keyCrc, LoadBudget& budget)
    : window_(window),
      size_(window.size()),
      damaged_(damaged),
      keyCrc_(keyCrc),
      budget_(budget),
      maxPending_(std::max(kMinPendingCandidates, size_ / kFileBytesPerPendingCandidate)),
      crcEnd_(damaged) {}

size_t Resync::landing(std::optional<size_t> damagedLength, bool damagedMayPass) {
  if (damagedLength && damagedMayPass)
    meet(damaged_, *damagedLength);
  for (size_t offset = damaged_ + 1;;) {
    passUpTo(offset);
    while (!pending_.empty() && pending_.top().end() == offset) {
      const Candidate first = pending_.top();
      pending_.pop();
      if (passes(first))
        return first.start;
    }
    if (best_ && best_->end() == offset)
      return best_->start;
    if (offset == size_)
      return size_;
    offset = scanFrom(offset);
  }
}

size_t Resync::scanFrom(size_t offset) {
  size_t stop = std::min(size_, offset + kScanBlock);
  if (!pending_.empty())
    stop = std::min(stop, pending_.top().end());
  if (best_)
    stop = std::min(stop, best_->end());
  // No frame starts closer to the end than the smallest one is long.
  const size_t starts =
      size_ >= kSmallestFrameLength ? std::min(stop, size_ - kSmallestFrameLength + 1) : offset;
  if (offset < starts) {
    // The heads of every offset up to `starts`, in one look.
    const std::span<const uint8_t> heads =
        window_.bytesAt(offset, starts - offset + kFrameHeadSize - 1);
    for (size_t at = offset; at < starts; ++at) {
      const std::span<const uint8_t> head = heads.subspan(at - offset, kFrameHeadSize);
      if (const size_t length = frame_layout::fittingFrameLengthOrZero(head.data(), size_ - at)) {
        passUpTo(at);
        meet(at, length);
        return at + 1;
      }
    }
  }
  return stop;
}

void Resync::meet(size_t start, size_t length) {
  const Candidate candidate{start, length, crc_};
  if (best_ && !candidate.before(*best_))
    return;
  if (pending_.size() == maxPending_) {
    // More waiting than a box the store wrote ever makes: the first to end
    // is checked now, so that no file makes the queue grow without bound.
    const Candidate first = pending_.top();
    pending_.pop();
    if (passes(first)) {
      best_ = first;
      pending_ = {};
      if (!candidate.before(first))
        return;
    }
  }
  // Read now, as its check will read it: checking it then reads nothing
  // again.
  if (length <= kShortFrameLength)
    window_.bytesAt(start, length);
  pending_.push(candidate);
}

bool Resync::passes(const Candidate& candidate) {
  if (candidate.length <= kShortFrameLength)
    return frame_layout::checksumMatches(window_, candidate.start, candidate.length, keyCrc_,
                                         budget_);
  budget_.spend(kShortFrameLength);
  uint32_t crcAtEnd = crc_;
  if (candidate.end() > crcEnd_) {
    // Checked before the scan reaches its end: read ahead, without moving the running CRC.
    const size_t ahead = candidate.end() - crcEnd_;
    budget_.spend(ahead);
    crcAtEnd = Crc32::compute(window_.bytesAt(crcEnd_, ahead).data(), ahead, crc_);
  }
  // A frame followed by its own CRC has the residue: it checks as a whole.
  return crcOfStretch(candidate.start, candidate.crcAtStart, candidate.end(), crcAtEnd, keyCrc_) ==
         Crc32::kResidue;
}

void Resync::passUpTo(size_t offset) {
  const size_t count = offset - crcEnd_;
  if (count == 0)
    return;
  budget_.spend(count);
  crc_ = Crc32::compute(window_.bytesAt(crcEnd_, count).data(), count, crc_);
  crcEnd_ = offset;
}

}  // namespace pelm
