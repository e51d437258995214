#pragma once

#include <cstdint>

namespace pelm {

// The tag byte in front of every stored value. Tags 16 to 255 belong to the
// adapters in the type registry.
enum ValueTag : uint8_t {
  kTagNull = 0,
  kTagInt = 1,
  kTagDouble = 2,
  kTagBool = 3,
  kTagString = 4,
  kTagByteList = 5,
  kTagIntList = 6,
  kTagDoubleList = 7,
  kTagBoolList = 8,
  kTagStringList = 9,
  kTagList = 10,
  kTagMap = 11,
  kTagPelmList = 12,
};

// The kind byte in front of every key.
enum KeyKind : uint8_t {
  kKeyKindInt = 0,
  kKeyKindString = 1,
};

inline constexpr uint32_t kMaxIntKey = 0xFFFFFFFF;
inline constexpr size_t kMaxShortLength = 0xFF;  // one length byte

}  // namespace pelm
