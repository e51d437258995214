#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "binary/binary_reader_impl.h"
#include "binary/binary_writer_impl.h"
#include "pelm/builtin_adapters.h"
#include "pelm/pelm_list.h"
#include "pelm/type_registry.h"
#include "util/map_work.h"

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

// Maps as a file can write them to make decoding slow, each beside a plain
// map of the same size. Every value in them is null.

// Integer keys 0, spacing, 2 × spacing, ...: spaced by a power of two at
// least the slot count, they share the first slot of an unkeyed hash that
// keeps the low bits.
inline Bytes intKeyMap(uint32_t entries, int64_t spacing) {
  ByteBuilder bytes;
  bytes.bytes({11}).u32(entries);
  for (uint32_t i = 0; i < entries; ++i)
    bytes.bytes({1}).f64(static_cast<double>(i * spacing)).bytes({0});
  return bytes;
}

// The next number of as many digits, in place.
inline void nextNumber(std::u16string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != u'9') {
      ++digits[i];
      return;
    }
    digits[i] = u'0';
  }
}

// Texts of eight digits from 10000000 on: either every number or only those
// whose standard hash has its low `sharedLowBits` bits zero, which share the
// first slot of a table of up to 2^sharedLowBits slots under that hash.
inline Bytes textKeyMap(uint32_t entries, int sharedLowBits) {
  const size_t mask = (size_t{1} << sharedLowBits) - 1;
  ByteBuilder bytes;
  bytes.bytes({11}).u32(entries);
  std::u16string key = u"10000000";
  for (uint32_t i = 0; i < entries; ++i, nextNumber(key)) {
    while ((std::hash<std::u16string>{}(key)&mask) != 0)
      nextNumber(key);
    bytes.bytes({4}).u32(static_cast<uint32_t>(key.size()));
    bytes.text(std::string(key.begin(), key.end())).bytes({0});
  }
  return bytes;
}

// The work maps did while `run` ran: words hashed, slots probed and keys
// compared.
template <class Run>
uint64_t mapWorkOf(Run run) {
  map_work::thisThread() = {};
  run();
  const map_work::Counts& counts = map_work::thisThread();
  return counts.hashedWords + counts.slotProbes + counts.keyComparisons;
}

inline Bytes nestedMapKeys(int depth, uint32_t nulls) {
  ByteBuilder bytes;
  for (int level = 0; level < depth; ++level)
    bytes.bytes({11}).u32(1);
  bytes.bytes({10}).u32(nulls).append(Bytes(nulls, 0));
  for (int level = 0; level < depth; ++level)
    bytes.bytes({0});
  return bytes;
}

}  // namespace pelm::testing
