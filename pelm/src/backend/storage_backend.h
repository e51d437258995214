#pragma once

#include <string>
#include <vector>

#include "pelm/frame.h"
#include "pelm/type_adapter.h"

namespace pelm {

class Keystore;

// The storage of one open box. Called in this order: initialize, any number
// of writeFrames and compact, close.
class StorageBackend {
 public:
  virtual ~StorageBackend() = default;

  // The box file's path.
  virtual const std::string& path() const = 0;
  virtual bool supportsCompaction() const = 0;
  // Takes the box's lock and loads every frame of its file into the index.
  virtual void initialize(const TypeRegistry& registry, Keystore& keystore) = 0;
  // Appends the frames with one write, flushed to stable storage before it
  // returns; then every frame has its length and offset.
  virtual void writeFrames(const std::vector<FramePtr>& frames) = 0;
  // Rewrites the box file with exactly those frames that are on disk.
  virtual void compact(const std::vector<FramePtr>& frames) = 0;
  // Closes the handles and releases the lock.
  virtual void close() = 0;
};

}  // namespace pelm
