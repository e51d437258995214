#pragma once

#include <string>
#include <vector>

#include "pelm/frame.h"
#include "pelm/value.h"

namespace pelm {

// A list value that refers to stored objects of one box by their keys
// (value tag 12). The reader makes one from the stored box name and keys; its
// objects are resolved through the store when first used.
class PelmList {
 public:
  virtual ~PelmList() = default;
  virtual const std::string& boxName() const = 0;
  // The keys of the list's objects, in list order.
  virtual std::vector<Key> keys() const = 0;
};

PelmListPtr makePelmList(std::string boxName, std::vector<Key> keys);

}  // namespace pelm
