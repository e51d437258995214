#include "pelm/value.h"

#include <cxxabi.h>
#include <sys/random.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <typeinfo>

#include "pelm/error.h"
#include "util/map_work.h"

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

namespace map_work {

Counts& thisThread() {
  thread_local Counts counts;
  return counts;
}

}  // namespace map_work

namespace {

struct HashKey {
  uint64_t k0 = 0;
  uint64_t k1 = 0;
};

// From the system's random source, so that no file can foresee the slots its
// map keys take.
HashKey makeHashKey() {
  uint64_t words[2] = {0, 0};
  auto* bytes = reinterpret_cast<unsigned char*>(words);
  size_t filled = 0;
  while (filled < sizeof(words)) {
    const ssize_t n = ::getrandom(bytes + filled, sizeof(words) - filled, 0);
    if (n > 0)
      filled += static_cast<size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else
      break;
  }
  if (filled < sizeof(words)) {
    // A kernel without getrandom: the library's device source. It throws
    // when it has none, and so does the first map.
    std::random_device device;
    for (uint64_t& word : words)
      word = (uint64_t{device()} << 32) ^ device();
  }
  return HashKey{words[0], words[1]};
}

// Chosen once per process, at the first key hashed.
const HashKey& processHashKey() {
  static const HashKey key = makeHashKey();
  return key;
}

// The rounds of SipHash-1-3 over a stream of 64-bit words, keyed with the
// process's key.
class KeyedHash {
 public:
  KeyedHash() {
    const HashKey& key = processHashKey();
    v0_ = key.k0 ^ 0x736f6d6570736575ULL;
    v1_ = key.k1 ^ 0x646f72616e646f6dULL;
    v2_ = key.k0 ^ 0x6c7967656e657261ULL;
    v3_ = key.k1 ^ 0x7465646279746573ULL;
  }
  ~KeyedHash() { map_work::thisThread().hashedWords += words_; }
  KeyedHash(const KeyedHash&) = delete;
  KeyedHash& operator=(const KeyedHash&) = delete;

  void add(uint64_t word) {
    v3_ ^= word;
    round();
    v0_ ^= word;
    ++words_;
  }

  // Packed into words, the last padded with zeros: the caller adds the
  // count, so that no two runs give the same words.
  template <class Unit>
  void addUnits(const Unit* units, size_t count) {
    static_assert(8 % sizeof(Unit) == 0);
    constexpr size_t kPerWord = 8 / sizeof(Unit);
    size_t i = 0;
    for (; i + kPerWord <= count; i += kPerWord) {
      uint64_t word;
      std::memcpy(&word, units + i, sizeof(word));
      add(word);
    }
    if (i < count) {
      uint64_t word = 0;
      std::memcpy(&word, units + i, (count - i) * sizeof(Unit));
      add(word);
    }
  }

  // The words say their own kinds and lengths, so the stream ends without
  // its length.
  uint64_t finish() {
    v2_ ^= 0xff;
    round();
    round();
    round();
    return v0_ ^ v1_ ^ v2_ ^ v3_;
  }

 private:
  void round() {
    v0_ += v1_;
    v1_ = std::rotl(v1_, 13);
    v1_ ^= v0_;
    v0_ = std::rotl(v0_, 32);
    v2_ += v3_;
    v3_ = std::rotl(v3_, 16);
    v3_ ^= v2_;
    v0_ += v3_;
    v3_ = std::rotl(v3_, 21);
    v3_ ^= v0_;
    v2_ += v1_;
    v1_ = std::rotl(v1_, 17);
    v1_ ^= v2_;
    v2_ = std::rotl(v2_, 32);
  }

  uint64_t v0_, v1_, v2_, v3_;
  uint64_t words_ = 0;
};

// Doubles that compare equal give one word: -0.0 is 0.0. NaN equals
// nothing and never gets here.
uint64_t doubleWord(double value) {
  return std::bit_cast<uint64_t>(value == 0.0 ? 0.0 : value);
}

// What hashing a key finds: its hash, or that it equals nothing, itself
// included (a NaN somewhere in it), when it has none.
struct KeyFacts {
  uint64_t hash = 0;
  bool selfEqual = true;
};
constexpr KeyFacts kUnequalToItself{0, false};

constexpr size_t kMinSlots = 8;
// Positions + 1 fit a slot of four bytes; a stored map counts its entries in
// 32 bits too.
constexpr size_t kMaxEntries = UINT32_MAX;

constexpr size_t kMapKind = 11;
static_assert(std::is_same_v<std::variant_alternative_t<kMapKind, Value::Variant>, Map>);

}  // namespace

class Map::Index {
 public:
  // Makes room for `entries` keys in the table, at most half of its slots.
  void reserveSlots(size_t entries) {
    if (entries <= slots_.size() / 2)
      return;
    if (entries >= kMaxEntries)
      throw std::length_error("A map cannot hold that many entries.");
    size_t wanted = kMinSlots;
    while (wanted / 2 < entries)
      wanted *= 2;
    rebuild(wanted);
  }

  // Records the entry just appended at `position`.
  void add(size_t position, const KeyFacts& key) {
    if (!key.selfEqual) {
      keyHashes_.push_back(0);
      ++keysUnequalToThemselves_;
      return;
    }
    if (position >= kMaxEntries)
      throw std::length_error("A map cannot hold that many entries.");
    reserveSlots(used_ + 1);
    keyHashes_.push_back(key.hash);
    place(slots_, position, key.hash);
    ++used_;
  }

  // The position of the entry whose key hashes to `hash` and `matches`.
  template <class Matches>
  std::optional<size_t> find(uint64_t hash, Matches matches) const {
    if (slots_.empty())
      return std::nullopt;
    map_work::Counts& work = map_work::thisThread();
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      ++work.slotProbes;
      if (slots_[slot] == kFree)
        return std::nullopt;
      const size_t position = slots_[slot] - 1;
      if (keyHashes_[position] != hash)
        continue;
      ++work.keyComparisons;
      if (matches(position))
        return position;
    }
  }

  void reserveHashes(size_t n) { keyHashes_.reserve(n); }
  uint64_t keyHash(size_t position) const { return keyHashes_[position]; }
  bool holdsKeyUnequalToItself() const { return keysUnequalToThemselves_ > 0; }

  // The map's own facts, kept from when they are first asked for until the
  // map changes, so that a map nested as a key is hashed once, not again at
  // every level above it. Values and boxes belong to one thread.
  std::optional<KeyFacts> facts;

 private:
  static constexpr uint32_t kFree = 0;

  void rebuild(size_t slotCount) {
    std::vector<uint32_t> fresh(slotCount, kFree);
    for (uint32_t stored : slots_) {
      if (stored != kFree)
        place(fresh, stored - 1, keyHashes_[stored - 1]);
    }
    slots_.swap(fresh);
  }

  // Linear probing from the hash's own slot; the table is never full.
  static void place(std::vector<uint32_t>& slots, size_t position, uint64_t hash) {
    map_work::Counts& work = map_work::thisThread();
    const size_t mask = slots.size() - 1;
    size_t slot = hash & mask;
    for (++work.slotProbes; slots[slot] != kFree; ++work.slotProbes)
      slot = (slot + 1) & mask;
    slots[slot] = static_cast<uint32_t>(position + 1);
  }

  // Position + 1 of an entry per slot, kFree for none: four bytes a slot
  // keep the table of a large map in the cache.
  std::vector<uint32_t> slots_;
  size_t used_ = 0;
  // The hash of each entry's key, by position; 0 for a key unequal to
  // itself, which stays out of the table.
  std::vector<uint64_t> keyHashes_;
  size_t keysUnequalToThemselves_ = 0;
};

// Hashes values as keys: their content word by word under the process's key,
// each with its kind and length first, so that no two kinds or lengths run
// alike. Maps are hashed over their keys' hashes and kept.
class KeyHashing {
 public:
  static KeyFacts of(const Value& value) {
    if (const Map* map = value.getIf<Map>())
      return ofMap(*map);
    KeyedHash hash;
    if (!feed(hash, value))
      return kUnequalToItself;
    return KeyFacts{hash.finish(), true};
  }

  static KeyFacts ofMap(const Map& map) {
    if (map.index_ && map.index_->facts)
      return *map.index_->facts;
    const KeyFacts facts = hashMap(map);
    if (map.index_)
      map.index_->facts = facts;
    return facts;
  }

  // False when the value equals nothing, itself included.
  static bool feed(KeyedHash& hash, const Value& value) {
    return std::visit(Feeder{hash, value.variant().index()}, value.variant());
  }

 private:
  static KeyFacts hashMap(const Map& map) {
    if (map.index_ && map.index_->holdsKeyUnequalToItself())
      return kUnequalToItself;
    KeyedHash hash;
    hash.add(kMapKind | uint64_t{map.entries_.size()} << 8);
    for (size_t i = 0; i < map.entries_.size(); ++i) {
      hash.add(map.index_->keyHash(i));
      if (!feed(hash, map.entries_[i].value))
        return kUnequalToItself;
    }
    return KeyFacts{hash.finish(), true};
  }

  // Each value starts with one word of its kind, and of its length or flag
  // where it has one.
  struct Feeder {
    KeyedHash& hash;
    uint64_t kind;

    uint64_t header(uint64_t lengthOrFlag) const { return kind | lengthOrFlag << 8; }
    template <class Unit>
    bool units(const Unit* data, size_t count) const {
      hash.add(header(count));
      hash.addUnits(data, count);
      return true;
    }

    bool operator()(std::monostate) const {
      hash.add(kind);
      return true;
    }
    bool operator()(int64_t v) const {
      hash.add(kind);
      hash.add(static_cast<uint64_t>(v));
      return true;
    }
    bool operator()(double v) const {
      if (std::isnan(v))
        return false;
      hash.add(kind);
      hash.add(doubleWord(v));
      return true;
    }
    bool operator()(bool v) const {
      hash.add(header(v ? 1 : 0));
      return true;
    }
    bool operator()(const std::u16string& v) const { return units(v.data(), v.size()); }
    bool operator()(const ByteList& v) const { return units(v.data(), v.size()); }
    bool operator()(const IntList& v) const {
      hash.add(header(v.size()));
      for (int64_t element : v)
        hash.add(static_cast<uint64_t>(element));
      return true;
    }
    bool operator()(const DoubleList& v) const {
      hash.add(header(v.size()));
      for (double element : v) {
        if (std::isnan(element))
          return false;
        hash.add(doubleWord(element));
      }
      return true;
    }
    bool operator()(const BoolList& v) const {
      hash.add(header(v.size()));
      uint64_t word = 0;
      for (size_t i = 0; i < v.size(); ++i) {
        if (v[i])
          word |= uint64_t{1} << (i % 64);
        if (i % 64 == 63) {
          hash.add(word);
          word = 0;
        }
      }
      if (v.size() % 64 != 0)
        hash.add(word);
      return true;
    }
    bool operator()(const StringList& v) const {
      hash.add(header(v.size()));
      for (const std::u16string& text : v) {
        hash.add(text.size());
        hash.addUnits(text.data(), text.size());
      }
      return true;
    }
    bool operator()(const List& v) const {
      hash.add(header(v.size()));
      for (const Value& element : v) {
        if (!feed(hash, element))
          return false;
      }
      return true;
    }
    bool operator()(const Map& v) const {
      const KeyFacts facts = ofMap(v);
      if (!facts.selfEqual)
        return false;
      hash.add(kind);
      hash.add(facts.hash);
      return true;
    }
    // Stored-object lists compare by identity.
    bool operator()(const PelmListPtr& v) const {
      hash.add(kind);
      hash.add(reinterpret_cast<uintptr_t>(v.get()));
      return true;
    }
    bool operator()(const DateTime& v) const {
      hash.add(header(v.isUtc ? 1 : 0));
      hash.add(static_cast<uint64_t>(v.microsecondsSinceEpoch));
      return true;
    }
    bool operator()(const DateTimeWithoutTZ& v) const {
      hash.add(kind);
      hash.add(static_cast<uint64_t>(v.microsecondsSinceEpoch));
      return true;
    }
    bool operator()(const BigInt& v) const {
      return units(v.toString().data(), v.toString().size());
    }
    bool operator()(const ObjectPtr& v) const {
      if (!v) {
        hash.add(kind);
        return true;
      }
      // A kind may define an equality that fails against itself, as NaN does.
      if (!v->equals(*v))
        return false;
      hash.add(header(1));
      hash.add(v->hash());
      return true;
    }
  };
};

Map::Map() = default;
Map::Map(const Map& other)
    : entries_(other.entries_),
      index_(other.index_ ? std::make_unique<Index>(*other.index_) : nullptr) {}
Map::Map(Map&&) noexcept = default;
Map& Map::operator=(const Map& other) {
  if (this != &other)
    *this = Map(other);
  return *this;
}
Map& Map::operator=(Map&&) noexcept = default;
Map::~Map() = default;

Map::Index& Map::index() {
  if (!index_)
    index_ = std::make_unique<Index>();
  return *index_;
}

MapEntry* Map::findEntry(const Value& key, uint64_t hash) {
  if (!index_)
    return nullptr;
  const std::optional<size_t> position =
      index_->find(hash, [&](size_t at) { return entries_[at].key == key; });
  return position ? &entries_[*position] : nullptr;
}

void Map::set(Value key, Value value) {
  // A key unequal to itself (a NaN, or a list or map holding one) equals no
  // key: it is never found, so it is only appended. Kept out of the table, such
  // keys cannot fill one run of slots that every later lookup walks.
  const KeyFacts facts = KeyHashing::of(key);
  Index& index = this->index();
  index.facts.reset();
  if (facts.selfEqual) {
    if (MapEntry* entry = findEntry(key, facts.hash)) {
      entry->value = std::move(value);
      return;
    }
  }
  entries_.push_back(MapEntry{std::move(key), std::move(value)});
  try {
    index.add(entries_.size() - 1, facts);
  } catch (...) {
    entries_.pop_back();
    throw;
  }
}

const Value* Map::find(const Value& key) const {
  if (entries_.empty())
    return nullptr;
  const KeyFacts facts = KeyHashing::of(key);
  if (!facts.selfEqual)
    return nullptr;
  const MapEntry* entry = const_cast<Map*>(this)->findEntry(key, facts.hash);
  return entry ? &entry->value : nullptr;
}

size_t Map::size() const {
  return entries_.size();
}

void Map::reserve(size_t n) {
  entries_.reserve(n);
  if (n == 0)
    return;
  index().reserveSlots(n);
  index().reserveHashes(n);
}

bool operator==(const Map& a, const Map& b) {
  return a.entries_ == b.entries_;
}

size_t hashValue(const Value& value) {
  return KeyHashing::of(value).hash;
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
