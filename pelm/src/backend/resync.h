#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <queue>
#include <vector>

#include "backend/load_budget.h"
#include "io/file_window.h"

namespace pelm {

// Where loading goes on after a damaged frame: the frame that passes its
// check and holds no other that does, found offset by offset from the damaged
// frame's start + 1. Frames the store wrote never overlap, so of two that
// pass, the one inside the other wins; landing on the one that ends first
// never checks the long frames that the bytes just before a good frame seem
// to start. The frame where the damaged frame's length points is met on the
// way, as is a good frame inside its claimed extent.
//
// Each byte is passed once, into a running CRC, and costs one byte of the
// budget. A short candidate is checked from its bytes and costs them; a long
// one is checked from the running CRC at its two ends, read nothing again,
// and costs what a short one may.
class Resync {
 public:
  Resync(FileWindow& window, size_t damaged, uint32_t keyCrc, LoadBudget& budget);

  // The frame to land on after the frame at `damaged` failed its check, or,
  // with damagedMayPass, before it was checked (nothing like a frame follows
  // it, so its length may be damaged): the damaged frame itself when it is
  // that frame; the file's size when there is none.
  size_t landing(std::optional<size_t> damagedLength, bool damagedMayPass);

 private:
  struct Candidate {
    size_t start;
    size_t length;
    // The running CRC at the start, from which a long candidate is checked.
    uint32_t crcAtStart;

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

  // Looks for frames from offset on, up to the next candidate's end or a
  // block further: meets the first it finds and gives the offset after it,
  // else gives where it stopped. The running CRC has reached offset.
  size_t scanFrom(size_t offset);
  void meet(size_t start, size_t length);
  // Its check, where the scan has reached its end or before.
  bool passes(const Candidate& candidate);
  void passUpTo(size_t offset);

  FileWindow& window_;
  const size_t size_;
  const size_t damaged_;
  const uint32_t keyCrc_;
  LoadBudget& budget_;
  const size_t maxPending_;

  // The CRC of the file's bytes from the damaged frame's start up to crcEnd_.
  size_t crcEnd_;
  uint32_t crc_ = 0;

  // A candidate checked ahead that passed: only one that ends before it can
  // be landed on instead.
  std::optional<Candidate> best_;
  std::priority_queue<Candidate, std::vector<Candidate>, EndsLater> pending_;
};

}  // namespace pelm
