#include "box/box_base_impl.h"

#include <iostream>

#include "binary/binary_writer_impl.h"
#include "pelm/error.h"
#include "pelm/pelm.h"

namespace pelm {

bool defaultCompactionStrategy(int64_t entries, int64_t deletedEntries) {
  if (deletedEntries <= 60)
    return false;
  return entries == 0 || static_cast<double>(deletedEntries) / static_cast<double>(entries) > 0.15;
}

BoxBaseImpl::BoxBaseImpl(PelmImpl& facade, Options options, std::unique_ptr<StorageBackend> backend)
    : facade_(facade), options_(std::move(options)), backend_(std::move(backend)) {}

BoxBaseImpl::~BoxBaseImpl() = default;

std::shared_ptr<BoxBaseImpl> BoxBaseImpl::create(PelmImpl& facade, Options options,
                                                 std::unique_ptr<StorageBackend> backend) {
  std::shared_ptr<BoxBaseImpl> box(new BoxBaseImpl(facade, std::move(options), std::move(backend)));
  box->keystore_ = std::make_unique<Keystore>(box->weak_from_this(), box->options_.comparator);
  return box;
}

void BoxBaseImpl::initialize() {
  backend_->initialize(facade_, *keystore_);
}

void BoxBaseImpl::abandon() {
  isOpen_ = false;
  try {
    backend_->close();
  } catch (const std::exception&) {
    // The loading's own error is the one the opener needs to see.
  }
  releaseIndex();
}

void BoxBaseImpl::checkOpen() const {
  if (!isOpen_)
    throw PelmError("Box has already been closed.");
}

bool BoxBaseImpl::containsKey(const Key& key) const {
  checkOpen();
  return keystore_->containsKey(key);
}

Value BoxBaseImpl::get(const Key& key) const {
  checkOpen();
  FramePtr frame = keystore_->get(key);
  return frame ? frame->value : Value();
}

Value BoxBaseImpl::getAt(size_t index) const {
  checkOpen();
  return keystore_->getAt(index)->value;
}

std::vector<Value> BoxBaseImpl::values() const {
  checkOpen();
  std::vector<Value> result;
  result.reserve(keystore_->length());
  for (const Value& value : keystore_->getValues())
    result.push_back(value);
  return result;
}

size_t BoxBaseImpl::length() const {
  checkOpen();
  return keystore_->length();
}

int64_t BoxBaseImpl::add(Value value) {
  // The key is taken before the open test, as long as there is an index.
  int64_t key = keystore_ ? keystore_->autoIncrement() : 0;
  put(key, std::move(value));
  return key;
}

void BoxBaseImpl::put(const Key& key, Value value) {
  std::vector<std::pair<Key, Value>> entries;
  entries.emplace_back(key, std::move(value));
  putAll(std::move(entries));
}

void BoxBaseImpl::putAll(std::vector<std::pair<Key, Value>> entries) {
  std::vector<FramePtr> frames;
  frames.reserve(entries.size());
  for (auto& [key, value] : entries)
    frames.push_back(Frame::valueFrame(key, std::move(value)));
  writeFrames(frames);
}

void BoxBaseImpl::deleteAll(const std::vector<Key>& keys) {
  checkOpen();
  std::vector<FramePtr> frames;
  for (const Key& key : keys) {
    if (keystore_->containsKey(key))
      frames.push_back(Frame::deletion(key));
  }
  writeFrames(frames);
}

int64_t BoxBaseImpl::addAndDeleteAll(Value value, const std::vector<Key>& keys) {
  checkOpen();
  const int64_t key = keystore_->autoIncrement();
  std::vector<FramePtr> frames{Frame::valueFrame(key, std::move(value))};
  for (const Key& deleted : keys) {
    if (keystore_->containsKey(deleted))
      frames.push_back(Frame::deletion(deleted));
  }
  writeFrames(frames);
  return key;
}

void BoxBaseImpl::writeFrames(const std::vector<FramePtr>& frames) {
  checkOpen();
  // Refused before the index sees the batch: a key the file cannot hold
  // would otherwise still raise the counter that add() takes keys from.
  for (const FramePtr& frame : frames)
    BinaryWriterImpl::checkKey(frame->key);
  if (!keystore_->beginTransaction(frames))
    return;
  try {
    backend_->writeFrames(frames);
  } catch (...) {
    keystore_->cancelTransaction();
    throw;
  }
  keystore_->commitTransaction();
  // The batch is stored: a compaction that fails now must not make the
  // caller think otherwise (and store the record again). The backend keeps
  // the compaction marked as scheduled, so it is not tried again until the
  // box is reopened.
  try {
    performCompactionIfNeeded();
  } catch (const std::exception& error) {
    std::cerr << error.what() << std::endl;
  }
}

void BoxBaseImpl::performCompactionIfNeeded() {
  if (options_.compactionStrategy(static_cast<int64_t>(keystore_->length()),
                                  keystore_->deletedEntryCount()))
    compact();
}

void BoxBaseImpl::compact() {
  checkOpen();
  if (keystore_->deletedEntryCount() == 0)
    return;
  std::vector<FramePtr> frames;
  frames.reserve(keystore_->length());
  for (const FramePtr& frame : keystore_->frames())
    frames.push_back(frame);
  backend_->compact(frames);
  keystore_->resetDeletedEntries();
}

void BoxBaseImpl::close() {
  if (!isOpen_)
    return;
  isOpen_ = false;
  keystore_->close();
  facade_.unregisterBox(options_.name);
  try {
    backend_->close();
  } catch (...) {
    releaseIndex();
    throw;
  }
  releaseIndex();
}

void BoxBaseImpl::releaseIndex() {
  if (!keystore_)
    return;
  keystore_->clear();
  keystore_.reset();
}

}  // namespace pelm
