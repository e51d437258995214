#pragma once

#include <memory>
#include <string>

#include "pelm/binary_reader.h"
#include "pelm/binary_writer.h"
#include "pelm/value.h"

namespace pelm {

// The type-erased contract of one adapter. The tag byte is written and read
// by the caller; an adapter handles only its payload.
class TypeAdapterBase {
 public:
  virtual ~TypeAdapterBase() = default;
  virtual int typeId() const = 0;
  // True when the value is of the adapter's type (or a subtype of it).
  virtual bool matches(const Value& value) const = 0;
  virtual void writeValue(BinaryWriter& writer, const Value& value) const = 0;
  virtual Value readValue(BinaryReader& reader) const = 0;
};

// An adapter for one application kind T, a subclass of Object.
template <class T>
class TypeAdapter : public TypeAdapterBase {
 public:
  virtual std::shared_ptr<T> read(BinaryReader& reader) const = 0;
  virtual void write(BinaryWriter& writer, const T& object) const = 0;

  bool matches(const Value& value) const final { return value.object<T>() != nullptr; }
  void writeValue(BinaryWriter& writer, const Value& value) const final {
    write(writer, *value.object<T>());
  }
  Value readValue(BinaryReader& reader) const final { return Value(read(reader)); }
};

// One entry of the registry: the adapter and the id it is stored under
// (typeId + 32 for application adapters, typeId itself for internal ones).
struct ResolvedAdapter {
  std::shared_ptr<const TypeAdapterBase> adapter;
  int typeId = 0;
};

// The adapter table as the writer and reader see it.
class TypeRegistry {
 public:
  virtual ~TypeRegistry() = default;
  virtual const ResolvedAdapter* findAdapterForValue(const Value& value) const = 0;
  virtual const ResolvedAdapter* findAdapterForTypeId(int typeId) const = 0;
};

}  // namespace pelm
