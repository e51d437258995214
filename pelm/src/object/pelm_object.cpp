/*
 * Ties a stored object to its box and key, and records per list how many times that list contains
 * the object. Each record holds a weak pointer to the list, so a list that is gone is pruned the
 * next time the object is linked. dispose tells every live list to rebuild, then clears the box
 * and key, so isLinkedTo is false and those lists drop the object on their next use.
 */
#include "pelm/pelm_object.h"

#include <algorithm>

#include "object/pelm_list_impl.h"
#include "object/pelm_object_internal.h"
#include "pelm/error.h"

namespace pelm {

// box_ is null before init and after dispose.
void PelmObject::requireInitialized() const {
  if (!box_)
    throw PelmError("This object is currently not in a box.");
}

// deleteKey may dispose this object, which resets box_ and key_, so both are copied first.
void PelmObject::deleteFromBox() {
  requireInitialized();
  // The deletion disposes this object, so hold on to what it needs.
  std::shared_ptr<BoxBase> box = box_;
  Key key = *key_;
  box->deleteKey(key);
}

namespace {

// The object's link to the list, or null.
template <class Links>
auto* findLink(Links& links, const PelmListImpl& list) {
  using Link = std::remove_reference_t<decltype((*links)[0])>;
  if (!links)
    return static_cast<Link*>(nullptr);
  // An expired link locks to null and so never matches a live list.
  auto link = std::find_if(links->begin(), links->end(),
                           [&](const auto& each) { return each.list.lock().get() == &list; });
  return link == links->end() ? nullptr : &*link;
}

}  // namespace

// Storing the object again under the same box and key is allowed. Both checks run before any
// assignment, so a throw leaves the object unchanged.
void PelmObjectInternal::init(PelmObject& object, const Key& key, std::shared_ptr<BoxBase> box) {
  if (object.box_) {
    if (object.box_ != box)
      throw PelmError(
          "The same instance of an PelmObject cannot be stored in two different boxes.");
    if (*object.key_ != key)
      throw PelmError(
          "The same instance of an PelmObject cannot be stored with two different keys (\"" +
          keyToString(*object.key_) + "\" and \"" + keyToString(key) + "\").");
  }
  object.box_ = std::move(box);
  object.key_ = key;
}

// The object must be in a box. The count records how many times the list holds the object: two
// adds give one record with count 2.
void PelmObjectInternal::linkPelmList(PelmObject& object,
                                      const std::shared_ptr<PelmListImpl>& list) {
  object.requireInitialized();
  if (!object.linkedLists_)
    object.linkedLists_ = std::make_unique<std::vector<PelmObject::LinkedList>>();
  // Lists that are gone no longer contain anything.
  std::erase_if(*object.linkedLists_, [](const auto& link) { return link.list.expired(); });
  if (auto* link = findLink(object.linkedLists_, *list))
    ++link->count;
  else
    object.linkedLists_->push_back({list, 1});
}

// A list with no record is ignored. The record is erased when its count reaches 0; the pointer
// difference turns it into an index.
void PelmObjectInternal::unlinkPelmList(PelmObject& object, const PelmListImpl& list) {
  auto* link = findLink(object.linkedLists_, list);
  if (!link || --link->count > 0)
    return;
  auto& links = *object.linkedLists_;
  links.erase(links.begin() + (link - links.data()));
}

bool PelmObjectInternal::isLinkedTo(const PelmObject& object, const PelmListImpl& list) {
  return linkCount(object, list) > 0;
}

int PelmObjectInternal::linkCount(const PelmObject& object, const PelmListImpl& list) {
  const auto* link = findLink(object.linkedLists_, list);
  return link ? link->count : 0;
}

// The links are moved out first, so the object holds none while the lists are told to rebuild.
void PelmObjectInternal::dispose(PelmObject& object) {
  if (std::unique_ptr<std::vector<PelmObject::LinkedList>> links = std::move(object.linkedLists_)) {
    for (const auto& link : *links) {
      if (auto list = link.list.lock())
        list->invalidate();
    }
  }
  object.box_.reset();
  object.key_.reset();
}

}  // namespace pelm
