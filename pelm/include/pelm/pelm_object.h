#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "pelm/box_base.h"
#include "pelm/frame.h"
#include "pelm/value.h"

namespace pelm {

class PelmListImpl;
class PelmObjectInternal;

// A value that knows where it is stored: the box whose key index took it in
// and its key there. The index ties and unties it; a record keeps its box
// after the box closes (the closed box drops its index, so the two never keep
// each other alive).
//
// Being in a box belongs to this instance: a copy starts in no box, and
// assigning from another object leaves this one's box and key unchanged.
class PelmObject : public Object {
 public:
  PelmObject() = default;
  PelmObject(const PelmObject& other) : Object(other) {}
  PelmObject& operator=(const PelmObject&) { return *this; }
  ~PelmObject() override = default;

  // The holding box, or null while the object is in no box.
  const std::shared_ptr<BoxBase>& box() const { return box_; }
  // The key in the holding box, or nothing while the object is in no box.
  const std::optional<Key>& key() const { return key_; }

  // Writes one deletion frame for the object's key to its box; the object
  // leaves the box at once.
  void deleteFromBox();

 protected:
  // "This object is currently not in a box." unless the object is in one.
  void requireInitialized() const;

 private:
  friend class PelmObjectInternal;

  struct LinkedList {
    std::weak_ptr<PelmListImpl> list;
    int count = 0;
  };

  std::shared_ptr<BoxBase> box_;
  std::optional<Key> key_;
  // In the order the lists first took the object; made with the first link,
  // since most objects are in no list and every record carries this field.
  std::unique_ptr<std::vector<LinkedList>> linkedLists_;
};
using PelmObjectPtr = std::shared_ptr<PelmObject>;

}  // namespace pelm
