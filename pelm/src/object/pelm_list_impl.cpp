/*
 * Implements a list of stored objects of one box that starts as a box name and keys. On first use,
 * elements() builds the objects from the box, which it finds through a process-wide resolver, and
 * links each object to this list so each object counts how often the list holds it. Every change
 * keeps those link counts in step with the elements. When an element leaves its box, dispose calls
 * invalidate, and the next elements() call drops every object no longer linked to this list.
 */
#include "object/pelm_list_impl.h"

#include <stdexcept>

#include "object/pelm_object_internal.h"
#include "pelm/error.h"

namespace pelm {

namespace {

// A function-local static, made on first use; it stays empty until setPelmListBoxResolver is
// called.
PelmListBoxResolver& boxResolver() {
  static PelmListBoxResolver resolver;
  return resolver;
}

}  // namespace

void setPelmListBoxResolver(PelmListBoxResolver resolver) {
  boxResolver() = std::move(resolver);
}

PelmListPtr makePelmList(std::string boxName, std::vector<Key> keys) {
  return std::make_shared<PelmListImpl>(std::move(boxName), std::move(keys));
}

PelmListImpl::PelmListImpl(std::string boxName, std::vector<Key> keys)
    : boxName_(std::move(boxName)), keys_(std::move(keys)) {}

// Being const, this cannot prune invalidated elements, so it filters them by key and link instead.
std::vector<Key> PelmListImpl::keys() const {
  if (!delegate_)
    return keys_;
  std::vector<Key> keys;
  for (const PelmObjectPtr& object : *delegate_) {
    // An element that left its box since the list was built is no longer in
    // it (invalidate has been called for it).
    if (object->key() && PelmObjectInternal::isLinkedTo(*object, *this))
      keys.push_back(*object->key());
  }
  return keys;
}

// The box is looked up once and kept; later calls return the kept pointer without asking the
// resolver again. Throws when no resolver is set or the resolver returns null.
const std::shared_ptr<BoxBase>& PelmListImpl::resolveBox() {
  if (!box_) {
    const PelmListBoxResolver& resolver = boxResolver();
    box_ = resolver ? resolver(boxName_) : nullptr;
    if (!box_)
      throw PelmError("To use this list, you have to open the box \"" + boxName_ + "\" first.");
  }
  return box_;
}

// Three cases. After invalidate, the built elements that are no longer linked are dropped, with no
// box lookup. Once built, the elements are returned as they are. Otherwise they are built from
// keys_, skipping missing keys and values that are not PelmObjects. For example, keys [1, 2, 3]
// with key 2 deleted build two elements.
std::vector<PelmObjectPtr>& PelmListImpl::elements() {
  if (invalidated_) {
    std::erase_if(*delegate_, [this](const PelmObjectPtr& object) {
      return !PelmObjectInternal::isLinkedTo(*object, *this);
    });
    invalidated_ = false;
    return *delegate_;
  }
  if (delegate_)
    return *delegate_;

  const std::shared_ptr<BoxBase>& box = resolveBox();
  box->checkOpen();
  std::vector<PelmObjectPtr> built;
  for (const Key& key : keys_) {
    if (!box->containsKey(key))
      continue;
    // Only stored objects can be told that a list contains them.
    PelmObjectPtr object = box->getValue(key).object<PelmObject>();
    if (!object)
      continue;
    PelmObjectInternal::linkPelmList(*object, shared_from_this());
    built.push_back(std::move(object));
  }
  delegate_ = std::move(built);
  return *delegate_;
}

// Compares box identity (the shared pointer), not box names.
void PelmListImpl::requireInBox(const PelmObject& object) {
  if (object.box() != resolveBox())
    throw PelmError("PelmObjects needs to be in the box \"" + boxName_ + "\".");
}

size_t PelmListImpl::length() {
  return elements().size();
}

const PelmObjectPtr& PelmListImpl::at(size_t index) {
  return elements().at(index);
}

// The stored elements are built before the new one is linked, so it lands after them. Adding the
// same object twice leaves its link count at 2.
void PelmListImpl::add(PelmObjectPtr object) {
  requireInBox(*object);
  std::vector<PelmObjectPtr>& list = elements();
  PelmObjectInternal::linkPelmList(*object, shared_from_this());
  list.push_back(std::move(object));
}

// The new object is linked before the old one is unlinked. Setting an object at the index it
// already holds goes from count 2 back to 1, so its link is never dropped.
void PelmListImpl::set(size_t index, PelmObjectPtr object) {
  requireInBox(*object);
  std::vector<PelmObjectPtr>& list = elements();
  if (index >= list.size())
    throw std::out_of_range("Index out of range: " + std::to_string(index));
  PelmObjectInternal::linkPelmList(*object, shared_from_this());
  PelmObjectPtr previous = std::exchange(list[index], std::move(object));
  PelmObjectInternal::unlinkPelmList(*previous, *this);
}

// Each removed slot unlinks once. Going from length 5 to 2 unlinks indices 2, 3 and 4.
void PelmListImpl::setLength(size_t length) {
  std::vector<PelmObjectPtr>& list = elements();
  if (length > list.size())
    throw std::invalid_argument("A list of stored objects cannot be lengthened.");
  for (size_t i = length; i < list.size(); ++i)
    PelmObjectInternal::unlinkPelmList(*list[i], *this);
  list.resize(length);
}

// Only a change in length is detected; replacing an element with set during the action is not.
void PelmListImpl::forEach(const std::function<void(const PelmObjectPtr&)>& action) {
  std::vector<PelmObjectPtr>& list = elements();
  const size_t length = list.size();
  for (size_t i = 0; i < length; ++i) {
    // Hold the element: the action may remove it from the list.
    PelmObjectPtr element = list[i];
    action(element);
    if (list.size() != length)
      throw std::logic_error("Concurrent modification during iteration.");
  }
}

std::vector<PelmObjectPtr>::const_iterator PelmListImpl::begin() {
  return elements().cbegin();
}

std::vector<PelmObjectPtr>::const_iterator PelmListImpl::end() {
  return elements().cend();
}

// Does nothing before the elements are built, because building checks every key anew.
void PelmListImpl::invalidate() {
  if (delegate_)
    invalidated_ = true;
}

}  // namespace pelm
