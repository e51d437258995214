#include "pelm/pelm_object.h"

#include <algorithm>

#include "object/pelm_list_impl.h"
#include "object/pelm_object_internal.h"
#include "pelm/error.h"

namespace pelm {

void PelmObject::requireInitialized() const {
  if (!box_)
    throw PelmError("This object is currently not in a box.");
}

void PelmObject::deleteFromBox() {
  requireInitialized();
  // The deletion disposes this object, so hold on to what it needs.
  std::shared_ptr<BoxBase> box = box_;
  Key key = *key_;
  box->deleteKey(key);
}

namespace {

template <class Links>
auto findLink(Links& links, const PelmListImpl& list) {
  return std::find_if(links.begin(), links.end(),
                      [&](const auto& link) { return link.list.lock().get() == &list; });
}

}  // namespace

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

void PelmObjectInternal::linkPelmList(PelmObject& object,
                                      const std::shared_ptr<PelmListImpl>& list) {
  object.requireInitialized();
  // Lists that are gone no longer contain anything.
  std::erase_if(object.linkedLists_, [](const auto& link) { return link.list.expired(); });
  auto link = findLink(object.linkedLists_, *list);
  if (link == object.linkedLists_.end())
    object.linkedLists_.push_back({list, 1});
  else
    ++link->count;
}

void PelmObjectInternal::unlinkPelmList(PelmObject& object, const PelmListImpl& list) {
  auto link = findLink(object.linkedLists_, list);
  if (link == object.linkedLists_.end())
    return;
  if (--link->count <= 0)
    object.linkedLists_.erase(link);
}

bool PelmObjectInternal::isLinkedTo(const PelmObject& object, const PelmListImpl& list) {
  return linkCount(object, list) > 0;
}

int PelmObjectInternal::linkCount(const PelmObject& object, const PelmListImpl& list) {
  auto link = findLink(object.linkedLists_, list);
  return link == object.linkedLists_.end() ? 0 : link->count;
}

void PelmObjectInternal::dispose(PelmObject& object) {
  auto links = std::move(object.linkedLists_);
  object.linkedLists_.clear();
  for (const auto& link : links) {
    if (auto list = link.list.lock())
      list->invalidate();
  }
  object.box_.reset();
  object.key_.reset();
}

}  // namespace pelm
