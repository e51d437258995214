/*
 * In-memory BoxBase for tests with no file behind it. Every put, add and delete goes through a
 * Keystore transaction, so the keystore's state is whatever commit or cancel leaves. Setting
 * failNextWrite makes the next write that begins a transaction cancel it and throw
 * std::runtime_error. Boxes must be made with create, because the keystore is built from a
 * shared_ptr to the box itself.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "box/keystore.h"
#include "pelm/box_base.h"
#include "pelm/error.h"
#include "pelm/pelm_object.h"

namespace pelm::testing {

// A stored object for tests.
struct Record : PelmObject {
  explicit Record(int n) : n(n) {}
  int n;
};

// A box without a file: writes go through its key index as a real box's do,
// and the "file write" succeeds unless failNextWrite is set.
class FakeBox : public BoxBase {
 public:
  static std::shared_ptr<FakeBox> create(std::string name) {
    // The constructor is private, and the keystore is emplaced only after the owning shared_ptr
    // exists, since it is given the box pointer.
    auto box = std::shared_ptr<FakeBox>(new FakeBox(std::move(name)));
    box->keystore_.emplace(box);
    return box;
  }

  const std::string& name() const override { return name_; }
  bool isOpen() const override { return open_; }
  void checkOpen() const override {
    if (!open_)
      throw PelmError("Box has already been closed.");
  }
  Value getValue(const Key& key) const override {
    FramePtr frame = keystore_->get(key);
    return frame ? frame->value : Value();
  }
  bool containsKey(const Key& key) const override { return keystore_->containsKey(key); }
  void deleteKey(const Key& key) override { deleteAll({key}); }
  void deleteAll(const std::vector<Key>& keys) override {
    std::vector<FramePtr> frames;
    // Only keys present get a deletion frame, so deleting keys that are absent writes an empty
    // list.
    for (const Key& key : keys) {
      if (keystore_->containsKey(key))
        frames.push_back(Frame::deletion(key));
    }
    write(frames);
  }

  void put(const Key& key, Value value) { write({Frame::valueFrame(key, std::move(value))}); }
  int64_t add(Value value) {
    int64_t key = keystore_->autoIncrement();
    put(key, std::move(value));
    return key;
  }
  void close() {
    // After this, checkOpen makes further writes throw, and the keystore is emptied.
    open_ = false;
    keystore_->close();
    keystore_->clear();
  }

  Keystore& keystore() { return *keystore_; }
  bool failNextWrite = false;

 private:
  explicit FakeBox(std::string name) : name_(std::move(name)) {}

  void write(const std::vector<FramePtr>& frames) {
    checkOpen();
    if (!keystore_->beginTransaction(frames))
      return;
    if (failNextWrite) {
      // Cleared before the throw, so only one write fails.
      failNextWrite = false;
      keystore_->cancelTransaction();
      throw std::runtime_error("write failed");
    }
    keystore_->commitTransaction();
  }

  std::string name_;
  bool open_ = true;
  std::optional<Keystore> keystore_;
};

}  // namespace pelm::testing
