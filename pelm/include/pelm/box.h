#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "pelm/box_base.h"
#include "pelm/frame.h"
#include "pelm/value.h"

namespace pelm {

class PelmImpl;

// An open box, untyped: values are store values. Reads come from the key
// index; writes are applied to the index, appended to the file (flushed to
// stable storage) and rolled back out of the index when the write fails.
// Every operation but close raises "Box has already been closed." once closed.
class BoxImpl : public BoxBase {
 public:
  ~BoxImpl() override = default;

  virtual Value get(const Key& key) const = 0;
  // std::out_of_range outside 0 to length() - 1.
  virtual Value getAt(size_t index) const = 0;
  // All values in key order.
  virtual std::vector<Value> values() const = 0;
  virtual size_t length() const = 0;
  // Stores the value under the next integer key and returns that key.
  virtual int64_t add(Value value) = 0;
  virtual void put(const Key& key, Value value) = 0;
  virtual void putAll(std::vector<std::pair<Key, Value>> entries) = 0;
  // Stores the value under the next integer key and deletes the keys, as one
  // batch with the value's frame first; returns the new key. A record
  // replaced this way is never absent from the file.
  virtual int64_t addAndDeleteAll(Value value, const std::vector<Key>& keys) = 0;
  virtual void compact() = 0;
  // Closing a closed box does nothing.
  virtual void close() = 0;

  // The value type the box was opened with, for the facade's type check.
  virtual std::type_index valueType() const = 0;
  virtual const std::string& valueTypeName() const = 0;
};

// A typed handle on an open box whose values are objects of kind E.
template <class E>
class Box {
 public:
  Box() = default;
  explicit Box(std::shared_ptr<BoxImpl> impl) : impl_(std::move(impl)) {}

  const std::string& name() const { return impl_->name(); }
  bool isOpen() const { return impl_->isOpen(); }
  std::shared_ptr<E> get(const Key& key) const { return impl_->get(key).template object<E>(); }
  std::shared_ptr<E> getAt(size_t index) const { return impl_->getAt(index).template object<E>(); }
  std::vector<std::shared_ptr<E>> values() const {
    std::vector<std::shared_ptr<E>> result;
    result.reserve(impl_->length());
    for (const Value& v : impl_->values())
      result.push_back(v.template object<E>());
    return result;
  }
  size_t length() const { return impl_->length(); }
  bool containsKey(const Key& key) const { return impl_->containsKey(key); }
  int64_t add(std::shared_ptr<E> value) { return impl_->add(Value(std::move(value))); }
  void put(const Key& key, std::shared_ptr<E> value) { impl_->put(key, Value(std::move(value))); }
  void deleteKey(const Key& key) { impl_->deleteKey(key); }
  void deleteAll(const std::vector<Key>& keys) { impl_->deleteAll(keys); }
  int64_t addAndDeleteAll(std::shared_ptr<E> value, const std::vector<Key>& keys) {
    return impl_->addAndDeleteAll(Value(std::move(value)), keys);
  }
  void compact() { impl_->compact(); }
  void close() { impl_->close(); }

  const std::shared_ptr<BoxImpl>& impl() const { return impl_; }

 private:
  std::shared_ptr<BoxImpl> impl_;
};

}  // namespace pelm
