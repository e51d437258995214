#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "binary/binary_writer_impl.h"
#include "pelm/cipher.h"
#include "pelm/crc32.h"
#include "pelm/frame.h"
#include "pelm/recovery.h"

// Box files as large as real boxes grow, of many frames of one length, and
// light damage scattered over them.
namespace pelm::testing {

struct FrameFile {
  std::vector<uint8_t> bytes;
  std::vector<size_t> starts;  // of every frame, in file order

  size_t frameEnd(size_t frame) const {
    return frame + 1 < starts.size() ? starts[frame + 1] : bytes.size();
  }
};

// Frames made by `makeFrame(i)` for i = 0, 1, ..., written by the store's
// writer until the file holds at least `size` bytes.
inline FrameFile fileOfFrames(size_t size, const std::function<FramePtr(size_t)>& makeFrame,
                              PelmCipher& cipher, const TypeRegistry& registry) {
  FrameFile file;
  BinaryWriterImpl writer(registry);
  for (size_t i = 0; writer.toBytes().size() < size; ++i) {
    file.starts.push_back(writer.toBytes().size());
    writer.writeFrame(*makeFrame(i), cipher);
  }
  file.bytes.assign(writer.toBytes().begin(), writer.toBytes().end());
  return file;
}

// Deletion frames of `frameLength` bytes (10 to 265), each with a text key of
// random characters: their bytes are as random as ciphertext, and nothing
// needs deciphering. Laid out as the writer lays them out, without a frame
// object each, so that files of many MiB are made and loaded quickly.
inline FrameFile fileOfDeletionFrames(size_t size, size_t frameLength, PelmCipher& cipher,
                                      uint32_t seed = 1) {
  FrameFile file;
  const uint32_t keyCrc = cipher.calculateKeyCrc();
  const size_t frames = (size + frameLength - 1) / frameLength;
  file.bytes.resize(frames * frameLength);
  uint64_t state = seed * 0x9E3779B97F4A7C15u + 1;
  for (size_t i = 0; i < frames; ++i) {
    uint8_t* frame = file.bytes.data() + i * frameLength;
    file.starts.push_back(i * frameLength);
    for (int b = 0; b < 4; ++b)
      frame[b] = static_cast<uint8_t>(frameLength >> (8 * b));
    frame[4] = 1;  // a text key
    frame[5] = static_cast<uint8_t>(frameLength - 10);
    for (size_t at = 6; at < frameLength - 4; ++at) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      frame[at] = static_cast<uint8_t>(state);
    }
    const uint32_t crc = Crc32::compute(frame, frameLength - 4, keyCrc);
    for (int b = 0; b < 4; ++b)
      frame[frameLength - 4 + b] = static_cast<uint8_t>(crc >> (8 * b));
  }
  return file;
}

// One byte flipped, anywhere in the frame, in `count` frames chosen at
// random; gives the damaged frames in file order.
inline std::vector<size_t> flipOneByteInFrames(FrameFile& file, size_t count, uint32_t seed = 2) {
  std::mt19937 random(seed);
  std::vector<size_t> frames(file.starts.size());
  for (size_t i = 0; i < frames.size(); ++i)
    frames[i] = i;
  std::shuffle(frames.begin(), frames.end(), random);
  frames.resize(count);
  std::sort(frames.begin(), frames.end());
  for (size_t frame : frames) {
    const size_t length = file.frameEnd(frame) - file.starts[frame];
    file.bytes[file.starts[frame] + random() % length] ^= static_cast<uint8_t>(1 + random() % 255);
  }
  return frames;
}

// What loading must leave out for those damaged frames and nothing more: each
// run of them stepped over, or cut as a torn tail when it ends the file.
inline std::vector<DroppedBytes> dropsOfDamagedFrames(const FrameFile& file,
                                                      const std::vector<size_t>& damaged) {
  std::vector<DroppedBytes> drops;
  for (size_t i = 0; i < damaged.size();) {
    size_t last = i;
    while (last + 1 < damaged.size() && damaged[last + 1] == damaged[last] + 1)
      ++last;
    const size_t from = file.starts[damaged[i]];
    const size_t to = file.frameEnd(damaged[last]);
    drops.push_back({to == file.bytes.size() ? DropReason::tornTail : DropReason::damagedFrames,
                     static_cast<int64_t>(from), static_cast<int64_t>(to - from)});
    i = last + 1;
  }
  return drops;
}

}  // namespace pelm::testing
