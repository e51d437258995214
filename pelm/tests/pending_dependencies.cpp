// Stand-ins until the CRC-32 and stored-object list land on this branch.
#include "pelm/crc32.h"
#include "pelm/pelm_list.h"

namespace pelm {

// Inverts the running value, then shifts each byte in bit by bit. The mask 0u - (crc & 1u) is all
// ones only when the low bit is set, so the constant is XORed only then. The final inversion
// undoes the first, so passing a previous result as crc continues it over more data.
uint32_t Crc32::compute(const uint8_t* data, size_t length, uint32_t crc) {
  crc = ~crc;
  for (size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

namespace {
// Holds only the box name and keys it was given; it resolves no objects.
class SimplePelmList : public PelmList {
 public:
  SimplePelmList(std::string boxName, std::vector<Key> keys)
      : boxName_(std::move(boxName)), keys_(std::move(keys)) {}
  const std::string& boxName() const override { return boxName_; }
  std::vector<Key> keys() const override { return keys_; }

 private:
  std::string boxName_;
  std::vector<Key> keys_;
};
}  // namespace

// Each call makes a new list over a copy-free move of the given name and keys.
PelmListPtr makePelmList(std::string boxName, std::vector<Key> keys) {
  return std::make_shared<SimplePelmList>(std::move(boxName), std::move(keys));
}

}  // namespace pelm
