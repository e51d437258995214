#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "backend/storage_backend.h"
#include "box/keystore.h"
#include "pelm/box.h"

namespace pelm {

class PelmImpl;

// Decides after each write whether to compact, from the number of live keys
// and of obsolete frames.
using CompactionStrategy = std::function<bool(int64_t entries, int64_t deletedEntries)>;

// More than 60 obsolete frames, and more than 15 % of the live keys.
bool defaultCompactionStrategy(int64_t entries, int64_t deletedEntries);

// An open box: reads come from its key index, writes go to the index at once
// and to the file before the call returns, and leave the index again when
// the file write fails.
class BoxBaseImpl : public BoxImpl, public std::enable_shared_from_this<BoxBaseImpl> {
 public:
  struct Options {
    std::string name;  // lower-cased
    Keystore::Comparator comparator = defaultKeyComparator;
    CompactionStrategy compactionStrategy = defaultCompactionStrategy;
    std::type_index valueType = typeid(void);
    std::string valueTypeName;
  };

  static std::shared_ptr<BoxBaseImpl> create(PelmImpl& facade, Options options,
                                             std::unique_ptr<StorageBackend> backend);
  ~BoxBaseImpl() override;

  // Takes the box file's lock and loads its frames.
  void initialize();
  // Ends a box whose loading failed: releases its lock and handles.
  void abandon();

  const std::string& name() const override { return options_.name; }
  bool isOpen() const override { return isOpen_; }
  void checkOpen() const override;
  Value getValue(const Key& key) const override { return get(key); }
  bool containsKey(const Key& key) const override;
  void deleteKey(const Key& key) override { deleteAll({key}); }
  void deleteAll(const std::vector<Key>& keys) override;

  Value get(const Key& key) const override;
  Value getAt(size_t index) const override;
  std::vector<Value> values() const override;
  size_t length() const override;
  int64_t add(Value value) override;
  void put(const Key& key, Value value) override;
  void putAll(std::vector<std::pair<Key, Value>> entries) override;
  int64_t addAndDeleteAll(Value value, const std::vector<Key>& keys) override;
  void compact() override;
  void close() override;

  std::type_index valueType() const override { return options_.valueType; }
  const std::string& valueTypeName() const override { return options_.valueTypeName; }

  const StorageBackend& backend() const { return *backend_; }
  // The key index while the box is open.
  const Keystore& keystore() const { return *keystore_; }

 private:
  BoxBaseImpl(PelmImpl& facade, Options options, std::unique_ptr<StorageBackend> backend);

  void writeFrames(const std::vector<FramePtr>& frames);
  void performCompactionIfNeeded();
  // The index holds the values, and they hold this box: dropping it on
  // closing keeps the two from keeping each other alive.
  void releaseIndex();

  PelmImpl& facade_;
  Options options_;
  std::unique_ptr<StorageBackend> backend_;
  std::unique_ptr<Keystore> keystore_;
  bool isOpen_ = true;
};

}  // namespace pelm
