#include "pelm/value.h"

#include <cxxabi.h>

#include <cstdlib>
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
Map::Map(const Map&) = default;
Map::Map(Map&&) noexcept = default;
Map& Map::operator=(const Map&) = default;
Map& Map::operator=(Map&&) noexcept = default;
Map::~Map() = default;

void Map::set(Value key, Value value) {
  for (auto& entry : entries_) {
    if (entry.key == key) {
      entry.value = std::move(value);
      return;
    }
  }
  entries_.push_back(MapEntry{std::move(key), std::move(value)});
}

const Value* Map::find(const Value& key) const {
  for (const auto& entry : entries_) {
    if (entry.key == key)
      return &entry.value;
  }
  return nullptr;
}

size_t Map::size() const {
  return entries_.size();
}
void Map::reserve(size_t n) {
  entries_.reserve(n);
}

bool operator==(const Map& a, const Map& b) {
  return a.entries_ == b.entries_;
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
