#pragma once

#include <ostream>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "backend/frame_io_helper.h"
#include "fake_box.h"
#include "memory_file.h"

namespace pelm::testing {

// All that loading a box file decides: the frames in the index (a frame's
// place in the file fixes its value), what was dropped and the error, if
// any.
struct LoadOutcome {
  std::vector<std::string> frames;  // key, offset and length
  std::vector<DroppedBytes> dropped;
  std::string error;
  friend bool operator==(const LoadOutcome&, const LoadOutcome&) = default;
};

inline void PrintTo(const LoadOutcome& outcome, std::ostream* out) {
  for (const std::string& frame : outcome.frames)
    *out << frame << ' ';
  for (const DroppedBytes& run : outcome.dropped)
    *out << "dropped " << static_cast<int>(run.reason) << '@' << run.offset << '+' << run.length
         << ' ';
  *out << outcome.error;
}

inline constexpr size_t kWholeImage = 0;

// Loads the image whole, or through a file read in chunks of chunkSize.
inline LoadOutcome loadOutcome(std::span<const uint8_t> image, size_t chunkSize,
                               const TypeRegistry& registry, PelmCipher& cipher) {
  std::shared_ptr<FakeBox> box = FakeBox::create("loaded");
  Keystore& keystore = box->keystore();
  LoadOutcome outcome;
  try {
    if (chunkSize == kWholeImage) {
      outcome.dropped = FrameIoHelper::framesFromBytes(image, keystore, registry, cipher).dropped;
    } else {
      MemoryFile file(std::vector<uint8_t>(image.begin(), image.end()));
      FileWindow window(file, chunkSize);
      outcome.dropped = FrameIoHelper::framesFromWindow(window, keystore, registry, cipher).dropped;
    }
  } catch (const std::exception& error) {
    outcome.error = std::string(typeid(error).name()) + ": " + error.what();
  }
  for (const FramePtr& frame : keystore.frames())
    outcome.frames.push_back(keyToString(frame->key) + '@' + std::to_string(frame->offset) + '+' +
                             std::to_string(frame->length.value_or(-1)));
  box->close();  // the stored objects hold their box
  return outcome;
}

}  // namespace pelm::testing
