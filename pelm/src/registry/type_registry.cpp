/*
 * Maps type ids to adapters. positionByTypeId_ maps a stored id to the adapter's index in
 * entries_, and entries_ keeps registration order. Application adapters give ids 0 to 223, which
 * are stored 32 higher; internal adapters give their stored id directly, from 0 to 255. Lookup by
 * stored id is one index; lookup by value is a scan.
 */
#include "pelm/type_registry.h"

#include <string>
#include <utility>

#include "pelm/error.h"

namespace pelm {

namespace {
// 223 + 32 = 255, so application ids fill the top of the one-byte range and 0 to 31 is reached
// only by internal ids. For example, application id 5 is stored as 37.
constexpr int kMaxApplicationTypeId = 223;
constexpr int kApplicationTypeIdOffset = 32;
constexpr int kMaxStoredTypeId = 255;
}  // namespace

TypeRegistryImpl::TypeRegistryImpl() {
  positionByTypeId_.fill(kNoEntry);
}

void TypeRegistryImpl::registerAdapter(std::shared_ptr<const TypeAdapterBase> adapter,
                                       bool internal) {
  const int id = adapter->typeId();
  int storedId = id;
  if (!internal) {
    if (id < 0 || id > kMaxApplicationTypeId)
      throw PelmError("TypeId " + std::to_string(id) + " not allowed.");
    storedId = id + kApplicationTypeIdOffset;
    // An application id may be registered once; an internal id is replaced in place below.
    if (positionByTypeId_[storedId] != kNoEntry)
      throw PelmError("There is already a TypeAdapter for typeId " + std::to_string(id) + ".");
  } else if (id < 0 || id > kMaxStoredTypeId) {
    // A stored id is one tag byte; anything else could never be read back.
    throw PelmError("TypeId " + std::to_string(id) + " not allowed.");
  }

  ResolvedAdapter entry{std::move(adapter), storedId};
  int& position = positionByTypeId_[storedId];
  // Replacing keeps the entry's position, so the order findAdapterForValue scans is unchanged.
  if (position != kNoEntry) {
    entries_[position] = std::move(entry);
    return;
  }
  position = static_cast<int>(entries_.size());
  entries_.push_back(std::move(entry));
}

// The first adapter in registration order that matches wins.
const ResolvedAdapter* TypeRegistryImpl::findAdapterForValue(const Value& value) const {
  for (const ResolvedAdapter& entry : entries_) {
    if (entry.adapter->matches(value))
      return &entry;
  }
  return nullptr;
}

const ResolvedAdapter* TypeRegistryImpl::findAdapterForTypeId(int typeId) const {
  // Ids outside one byte give null instead of indexing the table.
  if (typeId < 0 || typeId > kMaxStoredTypeId)
    return nullptr;
  const int position = positionByTypeId_[typeId];
  return position == kNoEntry ? nullptr : &entries_[position];
}

}  // namespace pelm
