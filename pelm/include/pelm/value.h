#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

namespace pelm {

class Value;
struct MapEntry;
class PelmList;

// The readable name of a C++ type, for messages.
std::string demangledTypeName(const std::type_info& type);

// Base of every value that is written through an application adapter
// (records, attached files, rights). Matching against an adapter's type uses
// dynamic_cast, so a subtype matches the adapter of its base.
class Object {
 public:
  virtual ~Object() = default;
  // Map keys and Value equality compare objects by identity unless a kind
  // knows better. A kind that overrides equals overrides hash too, so that
  // equal objects hash alike; maps key it with their own seed, so unequal
  // objects should hash apart.
  virtual bool equals(const Object& other) const { return this == &other; }
  virtual size_t hash() const;
  // Shown in "Cannot write, unknown type: ..." messages.
  virtual std::string typeName() const;
};
using ObjectPtr = std::shared_ptr<Object>;

// Microseconds since 1970-01-01T00:00:00Z and whether the value is UTC.
struct DateTime {
  int64_t microsecondsSinceEpoch = 0;
  bool isUtc = false;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// A date-time that always carries the local flag.
struct DateTimeWithoutTZ {
  int64_t microsecondsSinceEpoch = 0;
  friend bool operator==(const DateTimeWithoutTZ&, const DateTimeWithoutTZ&) = default;
};

// An arbitrary-precision signed integer, kept as its canonical decimal text
// (optional "-", no leading zeros, never "-0").
class BigInt {
 public:
  BigInt() : decimal_("0") {}
  // Raises FormatError when the text is not a signed decimal integer.
  static BigInt parse(std::string_view text);
  static BigInt fromInt(int64_t value);
  const std::string& toString() const { return decimal_; }
  friend bool operator==(const BigInt&, const BigInt&) = default;

 private:
  explicit BigInt(std::string decimal) : decimal_(std::move(decimal)) {}
  std::string decimal_;
};

using ByteList = std::vector<uint8_t>;
using IntList = std::vector<int64_t>;
using DoubleList = std::vector<double>;
using BoolList = std::vector<bool>;
using StringList = std::vector<std::u16string>;
using List = std::vector<Value>;  // a list of any kind (tag 10)

// Insertion-ordered map from value to value. Setting an existing key keeps
// its position. Keys are found by a hash keyed with a seed chosen per
// process, so no stored bytes can aim many keys at one slot and a map of n
// entries is built in expected time linear in n; a key unequal to itself
// (NaN) is never found and always appended.
class Map {
 public:
  Map();
  Map(const Map&);
  Map(Map&&) noexcept;
  Map& operator=(const Map&);
  Map& operator=(Map&&) noexcept;
  ~Map();

  void set(Value key, Value value);
  const Value* find(const Value& key) const;
  size_t size() const;
  bool empty() const { return size() == 0; }
  const std::vector<MapEntry>& entries() const { return entries_; }
  void reserve(size_t n);
  friend bool operator==(const Map&, const Map&);

 private:
  class Index;
  friend class KeyHashing;

  MapEntry* findEntry(const Value& key, uint64_t hash);
  Index& index();

  std::vector<MapEntry> entries_;
  // The slots by key hash and the map's own content hash once known. Made
  // with the first entry: held inline, they would make every Value (and so
  // every frame of a box) twice its size.
  std::unique_ptr<Index> index_;
};

using PelmListPtr = std::shared_ptr<PelmList>;

// One store value. Lists remember their element type through their C++ type:
// an IntList is written with tag 6 whatever it holds, a List with tag 10.
class Value {
 public:
  using Variant = std::variant<std::monostate, int64_t, double, bool, std::u16string, ByteList,
                               IntList, DoubleList, BoolList, StringList, List, Map, PelmListPtr,
                               DateTime, DateTimeWithoutTZ, BigInt, ObjectPtr>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(int v) : v_(int64_t{v}) {}
  Value(int64_t v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(bool v) : v_(v) {}
  Value(std::u16string v) : v_(std::move(v)) {}
  Value(const char16_t* v) : v_(std::u16string(v)) {}
  Value(const char*) = delete;  // would silently become a bool
  Value(ByteList v) : v_(std::move(v)) {}
  Value(IntList v) : v_(std::move(v)) {}
  Value(DoubleList v) : v_(std::move(v)) {}
  Value(BoolList v) : v_(std::move(v)) {}
  Value(StringList v) : v_(std::move(v)) {}
  Value(List v) : v_(std::move(v)) {}
  Value(Map v) : v_(std::move(v)) {}
  Value(PelmListPtr v) : v_(std::move(v)) {}
  Value(DateTime v) : v_(v) {}
  Value(DateTimeWithoutTZ v) : v_(v) {}
  Value(BigInt v) : v_(std::move(v)) {}
  template <class T>
  requires(!std::is_same_v<T, PelmList> && std::is_base_of_v<Object, T>) Value(std::shared_ptr<T> v)
      : v_(ObjectPtr(std::move(v))) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(v_);
  }
  template <class T>
  const T& as() const {
    return std::get<T>(v_);
  }
  template <class T>
  const T* getIf() const {
    return std::get_if<T>(&v_);
  }
  // The object of a registered kind, or null when the value is not one or is
  // not a T.
  template <class T>
  std::shared_ptr<T> object() const {
    auto p = std::get_if<ObjectPtr>(&v_);
    return p ? std::dynamic_pointer_cast<T>(*p) : nullptr;
  }
  const Variant& variant() const { return v_; }

  friend bool operator==(const Value& a, const Value& b);

 private:
  Variant v_;
};

// Equal values hash alike (0.0 and -0.0 included; objects by Object::hash).
// The hash is keyed with the process's seed, so it differs between runs.
size_t hashValue(const Value& value);

struct MapEntry {
  Value key;
  Value value;
  friend bool operator==(const MapEntry&, const MapEntry&) = default;
};

}  // namespace pelm
