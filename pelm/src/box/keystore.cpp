/*
 * Holds a box's live frames in key order and applies frames to them singly or in batches. insert
 * updates the list, the largest integer key, the obsolete-frame count and the notifier, binding
 * new stored objects to the box and disposing displaced ones. beginTransaction applies a batch at
 * once and queues it; commitTransaction drops the oldest queued batch, and cancelTransaction
 * undoes it, restoring displaced frames and removing added keys unless a later queued batch
 * touches the same key.
 */
#include "box/keystore.h"

#include <stdexcept>

#include "object/pelm_object_internal.h"
#include "pelm/pelm_object.h"

namespace pelm {

Keystore::Keystore(std::weak_ptr<BoxBase> box, Comparator comparator)
    : box_(std::move(box)), skipList_(std::move(comparator)) {}

FramePtr Keystore::insert(FramePtr frame, bool notify) {
  FramePtr replaced;
  PelmObjectPtr stored;
  // A deletion frame is not stored; what it removed, if anything, is returned as the replaced
  // frame.
  if (frame->deleted) {
    replaced = skipList_.deleteKey(frame->key).value_or(nullptr);
  } else {
    // Tracks the largest integer key so that autoIncrement gives the next one: after keys 3 and 7
    // it returns 8, and with none yet it returns 0.
    if (const int64_t* intKey = std::get_if<int64_t>(&frame->key);
        intKey && *intKey > autoIncrementCounter_)
      autoIncrementCounter_ = *intKey;
    stored = frame->value.object<PelmObject>();
    // The object is bound before the list changes, so a throw here leaves the list as it was.
    if (stored) {
      std::shared_ptr<BoxBase> box = box_.lock();
      if (!box)
        throw std::logic_error("A stored object needs the box of its key index.");
      PelmObjectInternal::init(*stored, frame->key, std::move(box));
    }
    replaced = skipList_.insert(frame->key, frame).value_or(nullptr);
  }

  if (replaced) {
    ++deletedEntryCount_;
    PelmObjectPtr previous = replaced->value.object<PelmObject>();
    // An object carried over into the new frame is not disposed.
    if (previous && previous != stored)
      PelmObjectInternal::dispose(*previous);
  }
  // Deleting an absent key changes nothing and sends no notice.
  if (notify && (!frame->deleted || replaced)) {
    notifier_.notify(frame->key,
                     frame->deleted ? std::nullopt : std::optional<Value>(frame->value));
  }
  return replaced;
}

int64_t Keystore::autoIncrement() {
  return ++autoIncrementCounter_;
}

bool Keystore::beginTransaction(const std::vector<FramePtr>& frames) {
  KeyTransaction transaction;
  for (const FramePtr& frame : frames) {
    // A key the batch has already put holds the batch's own frame, which
    // never reached the file: a rollback must not restore it. Likewise only
    // the first frame the batch displaced is the one from before the batch.
    const bool addedEarlier = transaction.adds(frame->key);
    if (!frame->deleted)
      transaction.addKey(frame->key);
    FramePtr replaced = insert(frame, true);
    if (replaced && !addedEarlier && !transaction.replaces(frame->key))
      transaction.replacedFrames.emplace(frame->key, std::move(replaced));
  }
  if (transaction.addedKeys.empty() && transaction.replacedFrames.empty())
    return false;
  pendingTransactions_.push_back(std::move(transaction));
  return true;
}

void Keystore::commitTransaction() {
  if (pendingTransactions_.empty())
    throw std::logic_error("No pending transaction to commit.");
  pendingTransactions_.pop_front();
}

KeyTransaction* Keystore::firstPendingTouching(const Key& key) {
  for (KeyTransaction& transaction : pendingTransactions_) {
    if (transaction.touches(key))
      return &transaction;
  }
  return nullptr;
}

void Keystore::cancelTransaction() {
  if (pendingTransactions_.empty())
    throw std::logic_error("No pending transaction to cancel.");
  KeyTransaction cancelled = std::move(pendingTransactions_.front());
  pendingTransactions_.pop_front();

  for (const auto& [key, frame] : cancelled.replacedFrames) {
    if (KeyTransaction* later = firstPendingTouching(key)) {
      // The later batch now displaces what this one displaced.
      later->replacedFrames[key] = frame;
    } else {
      // Goes straight into the list, not through insert, so the obsolete count and object bindings
      // stay unchanged.
      skipList_.insert(key, frame);
      notifier_.notify(frame->key, frame->value);
    }
  }

  for (const Key& key : cancelled.addedKeys) {
    // A key this batch both added and displaced was restored above and must not be deleted here.
    const bool replacedByCancelled = cancelled.replaces(key);
    if (KeyTransaction* later = firstPendingTouching(key)) {
      // What the later batch displaced was this batch's own frame, which
      // never reached the file.
      if (later->replaces(key) && !replacedByCancelled)
        later->replacedFrames.erase(key);
    } else if (!replacedByCancelled) {
      skipList_.deleteKey(key);
      notifier_.notify(key, std::nullopt);
    }
  }
}

FramePtr Keystore::get(const Key& key) const {
  auto* node = skipList_.getNode(key);
  return node ? node->value : nullptr;
}

void Keystore::clear() {
  skipList_.clear();
  pendingTransactions_.clear();
}

}  // namespace pelm
