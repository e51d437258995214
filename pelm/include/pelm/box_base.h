#pragma once

#include <string>
#include <vector>

#include "pelm/frame.h"

namespace pelm {

// What every open box offers its stored objects and lists. The full box API
// (reads, add, put, compact, close) extends this.
class BoxBase {
 public:
  virtual ~BoxBase() = default;
  virtual const std::string& name() const = 0;
  virtual bool isOpen() const = 0;
  // "Box has already been closed." unless open.
  virtual void checkOpen() const = 0;
  // The value under the key, or null.
  virtual Value getValue(const Key& key) const = 0;
  virtual bool containsKey(const Key& key) const = 0;
  // One deletion frame for the key when the box holds it; written before it
  // returns.
  virtual void deleteKey(const Key& key) = 0;
  virtual void deleteAll(const std::vector<Key>& keys) = 0;
};

}  // namespace pelm
