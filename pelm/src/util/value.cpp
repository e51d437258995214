#include "pelm/value.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <typeinfo>

#include "pelm/error.h"

namespace pelm {

std::string demangledTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

size_t Object::hash() const {
  return std::hash<const void*>{}(this);
}

std::string Object::typeName() const {
  return demangledTypeName(typeid(*this));
}

BigInt BigInt::parse(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  if (i == text.size())
    throw FormatError("Invalid big integer: " + std::string(text));
  for (size_t j = i; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9')
      throw FormatError("Invalid big integer: " + std::string(text));
  }
  while (i + 1 < text.size() && text[i] == '0')
    ++i;
  std::string digits(text.substr(i));
  if (digits == "0")
    negative = false;
  return BigInt(negative ? "-" + digits : digits);
}

BigInt BigInt::fromInt(int64_t value) {
  return BigInt(std::to_string(value));
}

Map::Map() = default;
Map::Map(const Map& other)
    : entries_(other.entries_),
      positions_(other.positions_ ? std::make_unique<Positions>(*other.positions_) : nullptr) {}
Map::Map(Map&&) noexcept = default;
Map& Map::operator=(const Map& other) {
  if (this != &other)
    *this = Map(other);
  return *this;
}
Map& Map::operator=(Map&&) noexcept = default;
Map::~Map() = default;

MapEntry* Map::findEntry(const Value& key, size_t hash) {
  if (!positions_)
    return nullptr;
  auto [first, last] = positions_->equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (entries_[it->second].key == key)
      return &entries_[it->second];
  }
  return nullptr;
}

void Map::set(Value key, Value value) {
  // A key unequal to itself (a NaN, or a list or map holding one) equals no
  // key: it is never found, so it is only appended. Kept out of the table, such
  // keys cannot fill one bucket that every later lookup of their hash walks.
  if (!(key == key)) {
    entries_.push_back(MapEntry{std::move(key), std::move(value)});
    return;
  }
  const size_t hash = hashValue(key);
  if (MapEntry* entry = findEntry(key, hash)) {
    entry->value = std::move(value);
    return;
  }
  if (!positions_)
    positions_ = std::make_unique<Positions>();
  positions_->emplace(hash, entries_.size());
  entries_.push_back(MapEntry{std::move(key), std::move(value)});
}

const Value* Map::find(const Value& key) const {
  if (!(key == key))
    return nullptr;
  const MapEntry* entry = const_cast<Map*>(this)->findEntry(key, hashValue(key));
  return entry ? &entry->value : nullptr;
}

size_t Map::size() const {
  return entries_.size();
}
void Map::reserve(size_t n) {
  entries_.reserve(n);
  if (n == 0)
    return;
  if (!positions_)
    positions_ = std::make_unique<Positions>();
  positions_->reserve(n);
}

bool operator==(const Map& a, const Map& b) {
  return a.entries_ == b.entries_;
}

namespace {

void combine(size_t& seed, size_t hash) {
  seed ^= hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// 0.0 and -0.0 are equal and must hash alike.
size_t hashDouble(double value) {
  return value == 0.0 ? 0 : std::hash<double>{}(value);
}

template <class Element, class Hash>
size_t hashRange(const std::vector<Element>& elements, Hash hash) {
  size_t seed = elements.size();
  for (const auto& element : elements)
    combine(seed, hash(element));
  return seed;
}

struct ValueHasher {
  size_t operator()(std::monostate) const { return 0; }
  size_t operator()(int64_t v) const { return std::hash<int64_t>{}(v); }
  size_t operator()(double v) const { return hashDouble(v); }
  size_t operator()(bool v) const { return v ? 1 : 0; }
  size_t operator()(const std::u16string& v) const { return std::hash<std::u16string>{}(v); }
  size_t operator()(const ByteList& v) const { return hashRange(v, std::hash<uint8_t>{}); }
  size_t operator()(const IntList& v) const { return hashRange(v, std::hash<int64_t>{}); }
  size_t operator()(const DoubleList& v) const { return hashRange(v, hashDouble); }
  size_t operator()(const BoolList& v) const {
    return hashRange(v, [](bool b) { return size_t{b}; });
  }
  size_t operator()(const StringList& v) const { return hashRange(v, std::hash<std::u16string>{}); }
  size_t operator()(const List& v) const { return hashRange(v, hashValue); }
  size_t operator()(const Map& v) const {
    return hashRange(v.entries(), [](const MapEntry& entry) {
      size_t seed = hashValue(entry.key);
      combine(seed, hashValue(entry.value));
      return seed;
    });
  }
  size_t operator()(const PelmListPtr& v) const { return std::hash<const void*>{}(v.get()); }
  size_t operator()(const DateTime& v) const {
    size_t seed = std::hash<int64_t>{}(v.microsecondsSinceEpoch);
    combine(seed, v.isUtc);
    return seed;
  }
  size_t operator()(const DateTimeWithoutTZ& v) const {
    return std::hash<int64_t>{}(v.microsecondsSinceEpoch);
  }
  size_t operator()(const BigInt& v) const { return std::hash<std::string>{}(v.toString()); }
  size_t operator()(const ObjectPtr& v) const { return v ? v->hash() : 0; }
};

}  // namespace

size_t hashValue(const Value& value) {
  size_t seed = value.variant().index();
  combine(seed, std::visit(ValueHasher{}, value.variant()));
  return seed;
}

bool operator==(const Value& a, const Value& b) {
  if (a.v_.index() != b.v_.index())
    return false;
  if (auto pa = std::get_if<ObjectPtr>(&a.v_)) {
    const ObjectPtr& pb = std::get<ObjectPtr>(b.v_);
    if (!*pa || !pb)
      return *pa == pb;
    return (*pa)->equals(*pb);
  }
  if (auto la = std::get_if<PelmListPtr>(&a.v_))
    return *la == std::get<PelmListPtr>(b.v_);
  return a.v_ == b.v_;
}

}  // namespace pelm
