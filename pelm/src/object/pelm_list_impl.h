#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pelm/box_base.h"
#include "pelm/pelm_list.h"
#include "pelm/pelm_object.h"

namespace pelm {

// How a list finds the open box of a name (the facade's lookup without a
// type check); null when no box of that name is open.
using PelmListBoxResolver = std::function<std::shared_ptr<BoxBase>(const std::string& name)>;
void setPelmListBoxResolver(PelmListBoxResolver resolver);

// A list of stored objects of one box, kept as the box name and keys until it
// is first used; then its elements are fetched from the open box and each is
// told that the list contains it.
class PelmListImpl : public PelmList, public std::enable_shared_from_this<PelmListImpl> {
 public:
  PelmListImpl(std::string boxName, std::vector<Key> keys);

  const std::string& boxName() const override { return boxName_; }
  // The keys of the current elements once they are built, else the stored
  // keys.
  std::vector<Key> keys() const override;

  size_t length();
  // std::out_of_range outside 0 to length() - 1.
  const PelmObjectPtr& at(size_t index);
  const PelmObjectPtr& operator[](size_t index) { return at(index); }
  // The object must be in the list's box.
  void add(PelmObjectPtr object);
  void set(size_t index, PelmObjectPtr object);
  // Only shortens: std::invalid_argument for a greater length.
  void setLength(size_t length);
  // Raises std::logic_error when the list changes length while it runs.
  void forEach(const std::function<void(const PelmObjectPtr&)>& action);
  // Invalidated by any change to the list.
  std::vector<PelmObjectPtr>::const_iterator begin();
  std::vector<PelmObjectPtr>::const_iterator end();

  // Makes the next use rebuild the elements from those that still count this
  // list among their lists.
  void invalidate();

 private:
  const std::shared_ptr<BoxBase>& resolveBox();
  std::vector<PelmObjectPtr>& elements();
  void requireInBox(const PelmObject& object);

  std::string boxName_;
  std::vector<Key> keys_;
  std::optional<std::vector<PelmObjectPtr>> delegate_;
  std::shared_ptr<BoxBase> box_;
  bool invalidated_ = false;
};

}  // namespace pelm
