#pragma once

#include <memory>

#include "pelm/box_base.h"
#include "pelm/frame.h"
#include "pelm/pelm_object.h"

namespace pelm {

// What only the store does to a stored object: tie it to a box and key when
// its frame enters an index, count the lists that contain it, and untie it
// when its frame is replaced or removed.
class PelmObjectInternal {
 public:
  // Raises PelmError when the object is already in another box, or in this
  // box under another key; changes nothing then.
  static void init(PelmObject& object, const Key& key, std::shared_ptr<BoxBase> box);
  static void linkPelmList(PelmObject& object, const std::shared_ptr<PelmListImpl>& list);
  static void unlinkPelmList(PelmObject& object, const PelmListImpl& list);
  static bool isLinkedTo(const PelmObject& object, const PelmListImpl& list);
  // The number of times the list contains the object; 0 when it does not.
  static int linkCount(const PelmObject& object, const PelmListImpl& list);
  // Tells every linked list to rebuild, forgets them and leaves the box.
  static void dispose(PelmObject& object);
};

}  // namespace pelm
