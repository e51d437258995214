/*
 * Decodes values, keys and whole frames from a byte span, advancing offset_ and never reading past
 * limit_, which readFrame narrows to one frame's key and value and then restores. Each read first
 * calls require, which throws std::out_of_range when too few bytes remain, and readCount also
 * refuses item counts the remaining bytes could not hold, so a hostile count fails before anything
 * is sized. read dispatches on a tag byte to the built-in readers, recursing for lists and maps
 * under a depth guard, and hands other tags to adapters from the registry. readFrame checks length
 * and CRC, then decrypts the value and decodes it with a second reader over the plaintext.
 */
#include "binary/binary_reader_impl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "binary/frame_format.h"
#include "binary/little_endian.h"
#include "binary/utf8.h"
#include "binary/value_tags.h"
#include "pelm/crc32.h"
#include "pelm/error.h"
#include "pelm/pelm_list.h"

namespace pelm {

namespace {

using frame_format::kCrcSize;
using frame_format::kIvSize;
using frame_format::kLengthFieldSize;
using frame_format::kMinReadableFrameLength;
// Records fit a plaintext buffer on the stack; larger values take one from the heap.
constexpr size_t kStackPlaintextSize = 2048;
// A text key of no characters: kind byte and length byte.
constexpr size_t kMinKeySize = 2;
// A tag 12 item count fits the file only when every key can be there.
constexpr size_t kMinStringSize = 4;
// A map entry is a key and a value, each at least one tag byte.
constexpr size_t kMinMapEntrySize = 2;

constexpr const char* kInternalError =
    "This should not happen. Please report it as an issue so that it can be fixed.";

// Truncation toward zero, defined for every double: NaN is 0 and values
// beyond the int64 range saturate.
int64_t truncateToInt64(double value) {
  if (std::isnan(value))
    return 0;
  // 2^63 is exact as a double; the int64 range is [-2^63, 2^63).
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (value >= kTwoTo63)
    return std::numeric_limits<int64_t>::max();
  if (value < -kTwoTo63)
    return std::numeric_limits<int64_t>::min();
  // Within range the cast truncates toward zero: -2.7 gives -2.
  return static_cast<int64_t>(value);
}

// Counts how deep read() is nested, so hostile nesting fails cleanly.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) {
    // Undone before throwing, since a constructor that throws never runs its destructor.
    if (++depth_ > BinaryReaderImpl::kMaxNestingDepth) {
      --depth_;
      throw FormatError("Value nested deeper than " +
                        std::to_string(BinaryReaderImpl::kMaxNestingDepth) + " levels.");
    }
  }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

// A bufferLength past the span's end is cut to the span's size; none means the whole span.
BinaryReaderImpl::BinaryReaderImpl(std::span<const uint8_t> bytes, const TypeRegistry& registry,
                                   std::optional<size_t> bufferLength)
    : bytes_(bytes),
      bufferLength_(std::min(bufferLength.value_or(bytes.size()), bytes.size())),
      registry_(registry),
      limit_(bufferLength_) {}

void BinaryReaderImpl::require(size_t bytes) const {
  // Written as a difference so that a huge request cannot overflow offset_ + bytes.
  if (limit_ - offset_ < bytes)
    throw std::out_of_range(kNotEnoughBytes);
}

void BinaryReaderImpl::limitAvailableBytes(size_t n) {
  require(n);
  // Later reads stop n bytes from here until resetLimit restores the buffer length.
  limit_ = offset_ + n;
}

void BinaryReaderImpl::resetLimit() {
  limit_ = bufferLength_;
}

int BinaryReaderImpl::readByte() {
  require(1);
  return bytes_[offset_++];
}

void BinaryReaderImpl::skip(size_t bytes) {
  require(bytes);
  offset_ += bytes;
}

uint32_t BinaryReaderImpl::readUint32() {
  require(4);
  const uint32_t value = little_endian::loadUint32(bytes_.data() + offset_);
  offset_ += 4;
  return value;
}

size_t BinaryReaderImpl::readCount(size_t minBytesEach) {
  const size_t count = readUint32();
  // Division keeps count * minBytesEach from overflowing: with 100 bytes left and 8 per item, a
  // count above 12 throws before any list is sized.
  if (minBytesEach > 0 && count > availableBytes() / minBytesEach)
    throw std::out_of_range(kNotEnoughBytes);
  return count;
}

int64_t BinaryReaderImpl::readInt() {
  return truncateToInt64(readDouble());
}

double BinaryReaderImpl::readDouble() {
  require(8);
  const double value = little_endian::loadDouble(bytes_.data() + offset_);
  offset_ += 8;
  return value;
}

bool BinaryReaderImpl::readBool() {
  return readByte() != 0;
}

std::u16string BinaryReaderImpl::readString() {
  return readString(readUint32());
}

std::u16string BinaryReaderImpl::readString(size_t byteCount) {
  require(byteCount);
  std::u16string text = utf8::decode(bytes_.data() + offset_, byteCount);
  offset_ += byteCount;
  return text;
}

ByteList BinaryReaderImpl::readByteList() {
  const size_t length = readCount(1);
  // readCount(1) already refused a length above the bytes available.
  const uint8_t* start = bytes_.data() + offset_;
  offset_ += length;
  return ByteList(start, start + length);
}

IntList BinaryReaderImpl::readIntList() {
  // Each int is stored as an 8-byte double and truncated on reading.
  IntList list(readCount(8));
  for (int64_t& value : list)
    value = readInt();
  return list;
}

DoubleList BinaryReaderImpl::readDoubleList() {
  DoubleList list(readCount(8));
  for (double& value : list)
    value = readDouble();
  return list;
}

BoolList BinaryReaderImpl::readBoolList() {
  const size_t count = readCount(1);
  BoolList list(count);
  for (size_t i = 0; i < count; ++i)
    list[i] = readBool();
  return list;
}

StringList BinaryReaderImpl::readStringList() {
  const size_t count = readCount(kMinStringSize);
  StringList list;
  list.reserve(count);
  for (size_t i = 0; i < count; ++i)
    list.push_back(readString());
  return list;
}

List BinaryReaderImpl::readList() {
  const size_t count = readCount(1);
  List list;
  list.reserve(count);
  for (size_t i = 0; i < count; ++i)
    list.push_back(read());
  return list;
}

Map BinaryReaderImpl::readMap() {
  const size_t count = readCount(kMinMapEntrySize);
  Map map;
  map.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    Value key = read();
    Value value = read();
    map.set(std::move(key), std::move(value));
  }
  return map;
}

PelmListPtr BinaryReaderImpl::readPelmList() {
  const size_t count = readUint32();
  // The box name is a length byte and that many Latin-1 bytes, converted to UTF-8.
  const size_t nameLength = static_cast<size_t>(readByte());
  require(nameLength);
  std::string boxName = utf8::latin1ToUtf8(bytes_.data() + offset_, nameLength);
  offset_ += nameLength;
  // Weighed against the bytes after the name: each key takes at least a kind byte and a length
  // byte.
  if (count > availableBytes() / kMinKeySize)
    throw std::out_of_range(kNotEnoughBytes);
  std::vector<Key> keys;
  keys.reserve(count);
  for (size_t i = 0; i < count; ++i)
    keys.push_back(readKey());
  return makePelmList(std::move(boxName), std::move(keys));
}

Key BinaryReaderImpl::readKey() {
  const int kind = readByte();
  if (kind == kKeyKindInt)
    return Key{int64_t{readUint32()}};
  if (kind == kKeyKindString) {
    const size_t length = static_cast<size_t>(readByte());
    require(length);
    // Each key byte becomes one UTF-16 code unit.
    std::u16string text(bytes_.begin() + offset_, bytes_.begin() + offset_ + length);
    offset_ += length;
    return Key{std::move(text)};
  }
  throw PelmError("Unsupported key type. Frame might be corrupted.");
}

Value BinaryReaderImpl::read() {
  // The guard lives for this whole call, so nested lists and maps count each level.
  DepthGuard guard(depth_);
  const int tag = readByte();
  switch (tag) {
    case kTagNull:
      return Value();
    case kTagInt:
      return Value(readInt());
    case kTagDouble:
      return Value(readDouble());
    case kTagBool:
      return Value(readBool());
    case kTagString:
      return Value(readString());
    case kTagByteList:
      return Value(readByteList());
    case kTagIntList:
      return Value(readIntList());
    case kTagDoubleList:
      return Value(readDoubleList());
    case kTagBoolList:
      return Value(readBoolList());
    case kTagStringList:
      return Value(readStringList());
    case kTagList:
      return Value(readList());
    case kTagMap:
      return Value(readMap());
    case kTagPelmList:
      return Value(readPelmList());
    default:
      break;
  }
  // Tags outside the built-in set name registered types; their adapter reads the value from this
  // same reader.
  const ResolvedAdapter* entry = registry_.findAdapterForTypeId(tag);
  if (!entry)
    throw PelmError("Cannot read, unknown typeId: " + std::to_string(tag) +
                    ". Did you forget to register an adapter?");
  return entry->adapter->readValue(*this);
}

FramePtr BinaryReaderImpl::readFrame(PelmCipher& cipher, int64_t frameOffset) {
  const size_t start = offset_;
  // Too few bytes for even a length: nothing was read, so no rewind is needed.
  if (availableBytes() < kLengthFieldSize)
    return nullptr;
  const size_t frameLength = readUint32();
  // A length below the smallest readable frame is raised as an internal error rather than treated
  // as an incomplete frame.
  if (frameLength < kMinReadableFrameLength)
    throw PelmError(kInternalError);
  // An incomplete frame sends the offset back to its start and the caller gets null, e.g. a
  // 60-byte frame needs 56 bytes after its length field, and 40 are not enough.
  if (availableBytes() < frameLength - kLengthFieldSize) {
    offset_ = start;
    return nullptr;
  }
  const uint8_t* frameBytes = bytes_.data() + start;
  const uint32_t storedCrc = little_endian::loadUint32(frameBytes + frameLength - kCrcSize);
  // The CRC covers everything before its own kCrcSize bytes, seeded with the cipher's key CRC; a
  // mismatch also rewinds and returns null.
  if (storedCrc != Crc32::compute(frameBytes, frameLength - kCrcSize, cipher.calculateKeyCrc())) {
    offset_ = start;
    return nullptr;
  }

  // From here reads see only the key and value, so decoding a value can never consume the CRC.
  limitAvailableBytes(frameLength - kLengthFieldSize - kCrcSize);
  Key key = readKey();
  FramePtr frame;
  // A key with nothing after it marks a deletion.
  if (availableBytes() == 0) {
    frame = Frame::deletion(std::move(key));
  } else {
    const size_t encryptedLength = availableBytes();
    // Only a frame written under this key gets here, but its length must
    // still be an IV and whole blocks before the cipher sees it.
    if (!frame_format::isValueLength(encryptedLength))
      throw std::invalid_argument("Invalid encrypted value length. Frame might be corrupted.");
    // Records fit the buffer on the stack; only a larger value takes one from
    // the heap, left unfilled since the cipher writes all of it.
    std::array<uint8_t, kStackPlaintextSize> stackPlaintext;
    std::unique_ptr<uint8_t[]> heapPlaintext;
    // The plaintext gets room for the ciphertext less its IV.
    const size_t plaintextCapacity = encryptedLength - kIvSize;
    uint8_t* plaintext = stackPlaintext.data();
    if (plaintextCapacity > stackPlaintext.size()) {
      heapPlaintext = std::make_unique_for_overwrite<uint8_t[]>(plaintextCapacity);
      plaintext = heapPlaintext.get();
    }
    const size_t plaintextLength =
        cipher.decrypt(bytes_.data(), offset_, encryptedLength, plaintext);
    // The value reader sees only the first plaintextLength bytes, capped at the buffer's capacity.
    BinaryReaderImpl valueReader(std::span<const uint8_t>(plaintext, plaintextCapacity), registry_,
                                 std::min(plaintextLength, plaintextCapacity));
    frame = Frame::valueFrame(std::move(key), valueReader.read());
  }
  frame->length = static_cast<int64_t>(frameLength);
  frame->offset = frameOffset;

  // Skips any value bytes left unread; the limit must be restored before skip, or the CRC bytes
  // would lie past limit_ and require would throw.
  offset_ = limit_;
  resetLimit();
  skip(kCrcSize);
  return frame;
}

}  // namespace pelm
