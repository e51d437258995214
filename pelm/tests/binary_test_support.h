#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "binary/binary_reader_impl.h"
#include "binary/binary_writer_impl.h"
#include "pelm/builtin_adapters.h"
#include "pelm/pelm_list.h"
#include "pelm/type_registry.h"

namespace pelm::testing {

using Bytes = std::vector<uint8_t>;

// Builds expected byte images piece by piece.
class ByteBuilder {
 public:
  // Element by element: GCC 12 at -O3 warns falsely about insert here.
  ByteBuilder& bytes(std::initializer_list<uint8_t> values) {
    for (uint8_t value : values)
      bytes_.push_back(value);
    return *this;
  }
  ByteBuilder& u32(uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
  }
  ByteBuilder& f64(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
      bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return *this;
  }
  ByteBuilder& append(const Bytes& more) {
    for (uint8_t value : more)
      bytes_.push_back(value);
    return *this;
  }
  ByteBuilder& text(const std::string& ascii) {
    bytes_.insert(bytes_.end(), ascii.begin(), ascii.end());
    return *this;
  }
  Bytes build() const { return bytes_; }
  operator Bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

inline Bytes toVector(std::span<const uint8_t> bytes) {
  return Bytes(bytes.begin(), bytes.end());
}

// A record kind of the tests: two tagged fields, like the record adapters.
class Point : public Object {
 public:
  Point(int64_t x, std::u16string label) : x(x), label(std::move(label)) {}
  bool equals(const Object& other) const override {
    auto* p = dynamic_cast<const Point*>(&other);
    return p && p->x == x && p->label == label;
  }
  size_t hash() const override { return std::hash<int64_t>{}(x); }
  int64_t x;
  std::u16string label;
};

class ColouredPoint : public Point {
 public:
  using Point::Point;
};

template <class T = Point>
class PointAdapter : public TypeAdapter<T> {
 public:
  explicit PointAdapter(int typeId) : typeId_(typeId) {}
  int typeId() const override { return typeId_; }
  std::shared_ptr<T> read(BinaryReader& reader) const override {
    const int fieldCount = reader.readByte();
    Value x, label;
    for (int i = 0; i < fieldCount; ++i) {
      const int field = reader.readByte();
      (field == 0 ? x : label) = reader.read();
    }
    return std::make_shared<T>(x.template as<int64_t>(), label.template as<std::u16string>());
  }
  void write(BinaryWriter& writer, const T& point) const override {
    writer.writeByte(2);
    writer.writeByte(0);
    writer.write(Value(point.x));
    writer.writeByte(1);
    writer.write(Value(point.label));
  }

 private:
  int typeId_;
};

// A stored-object list of the tests, for writing tag 12.
class FixedPelmList : public PelmList {
 public:
  FixedPelmList(std::string boxName, std::vector<Key> keys)
      : boxName_(std::move(boxName)), keys_(std::move(keys)) {}
  const std::string& boxName() const override { return boxName_; }
  std::vector<Key> keys() const override { return keys_; }

 private:
  std::string boxName_;
  std::vector<Key> keys_;
};

// The registry as the store has it: the built-ins, then application kinds.
inline std::unique_ptr<TypeRegistryImpl> makeRegistry() {
  auto registry = std::make_unique<TypeRegistryImpl>();
  registerBuiltinAdapters(*registry);
  registry->registerAdapter(std::make_shared<PointAdapter<>>(0));
  return registry;
}

inline Bytes encode(const Value& value, const TypeRegistry& registry) {
  BinaryWriterImpl writer(registry);
  writer.write(value);
  return toVector(writer.toBytes());
}

inline Value decode(const Bytes& bytes, const TypeRegistry& registry) {
  BinaryReaderImpl reader(bytes, registry);
  return reader.read();
}

}  // namespace pelm::testing
