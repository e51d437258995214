#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "box/indexable_skip_list.h"
#include "box/key_comparator.h"
#include "pelm/box_base.h"
#include "pelm/change_notifier.h"
#include "pelm/frame.h"

namespace pelm {

// One write batch that the index has applied and whose file write has not
// completed yet.
struct KeyTransaction {
  // Keys of the batch's value frames, in batch order.
  std::vector<Key> addedKeys;
  // For each key whose frame from before the batch the batch replaced or
  // removed: that frame.
  std::map<Key, FramePtr> replacedFrames;

  bool adds(const Key& key) const { return addedKeySet_.count(key) != 0; }
  bool replaces(const Key& key) const { return replacedFrames.count(key) != 0; }
  bool touches(const Key& key) const { return replaces(key) || adds(key); }
  void addKey(const Key& key) {
    addedKeys.push_back(key);
    addedKeySet_.insert(key);
  }

 private:
  std::set<Key> addedKeySet_;
};

// The in-memory index of one open box: its live frames in key order, the
// write batches waiting for the file, the count of obsolete frames and the
// next integer key.
class Keystore {
 public:
  using Comparator = std::function<int(const Key&, const Key&)>;
  // A frame holds its key: the list reads it there instead of keeping a copy.
  struct FrameKey {
    const Key& operator()(const FramePtr& frame) const { return frame->key; }
  };
  using SkipList = IndexableSkipList<Key, FramePtr, Comparator, FrameKey>;

  // The box is held weakly: the box owns its index.
  explicit Keystore(std::weak_ptr<BoxBase> box, Comparator comparator = defaultKeyComparator);
  Keystore(const Keystore&) = delete;
  Keystore& operator=(const Keystore&) = delete;

  // Applies one frame. Gives the frame it replaced or removed, or null.
  // A stored object is tied to the box first; its errors leave the index as
  // it was.
  FramePtr insert(FramePtr frame, bool notify = true);
  int64_t autoIncrement();

  // Applies the batch and queues it; false, and nothing queued, when it
  // changed nothing.
  bool beginTransaction(const std::vector<FramePtr>& frames);
  // Both act on the oldest pending batch; std::logic_error when none is.
  void commitTransaction();
  void cancelTransaction();
  size_t pendingTransactionCount() const { return pendingTransactions_.size(); }

  // The live frames, and their values, in key order. Both walk the live
  // list; a change to the index invalidates an iterator that stands on a
  // removed frame.
  SkipList::ValuesView frames() const { return skipList_.values(); }
  struct FrameValue {
    const Value& operator()(const SkipList::Node& node) const { return node.value->value; }
  };
  using ValuesView = SkipList::View<FrameValue>;
  ValuesView getValues() const { return skipList_.view<FrameValue>(); }

  size_t length() const { return skipList_.length(); }
  bool containsKey(const Key& key) const { return skipList_.getNode(key) != nullptr; }
  // The frame under the key, or null.
  FramePtr get(const Key& key) const;
  // std::out_of_range outside 0 to length() - 1.
  FramePtr getAt(size_t index) const { return skipList_.getNodeAt(index).value; }

  int64_t deletedEntryCount() const { return deletedEntryCount_; }
  void resetDeletedEntries() { deletedEntryCount_ = 0; }

  ChangeNotifier& notifier() { return notifier_; }
  // Closes the change channel.
  void close() { notifier_.close(); }
  // Drops every frame and pending batch, so that a closed box holds no
  // values; the objects keep their box and key.
  void clear();

 private:
  KeyTransaction* firstPendingTouching(const Key& key);

  std::weak_ptr<BoxBase> box_;
  ChangeNotifier notifier_;
  SkipList skipList_;
  std::deque<KeyTransaction> pendingTransactions_;
  int64_t deletedEntryCount_ = 0;
  int64_t autoIncrementCounter_ = -1;
};

}  // namespace pelm
