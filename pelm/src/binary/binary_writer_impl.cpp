/*
 * Serializes store values into one growing byte buffer. write() picks the type held by a Value,
 * emits its tag byte and passes the payload to the typed writers; those append counts as u32 and
 * every number as a little-endian f64. Keys pass checkKey before their kind byte and payload are
 * written. writeFrame builds a whole frame in place: it reserves the length field, writes the key,
 * encrypts the value serialized by a second writer, then patches the length and appends a CRC
 * continued from the cipher's key CRC. Any append may replace the buffer.
 */
#include "binary/binary_writer_impl.h"

#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <variant>

#include "binary/frame_format.h"
#include "binary/little_endian.h"
#include "binary/utf8.h"
#include "binary/value_tags.h"
#include "pelm/crc32.h"
#include "pelm/error.h"
#include "pelm/pelm_list.h"

namespace pelm {

using frame_format::kCipherOverhead;
using frame_format::kCrcSize;
using frame_format::kLengthFieldSize;

BinaryWriterImpl::BinaryWriterImpl(const TypeRegistry& registry)
    : registry_(registry),
      buffer_(new uint8_t[kInitialBufferSize]),
      capacity_(kInitialBufferSize) {}

void BinaryWriterImpl::ensureRoom(size_t bytes) {
  if (capacity_ - offset_ >= bytes)
    return;
  // Growth is geometric, so a run of small appends costs amortized constant copying per byte.
  // Example: with capacity 256, offset_ 200 and a request of 100, 2 * 300 = 600 rounds up to 1024.
  const size_t newCapacity = std::bit_ceil(2 * (offset_ + bytes));
  std::unique_ptr<uint8_t[]> grown(new uint8_t[newCapacity]);
  // Only the written prefix is copied; bytes past offset_ hold nothing yet. Replacing buffer_
  // frees the old array, so any span taken from toBytes() before this point no longer refers to
  // the data.
  std::memcpy(grown.get(), buffer_.get(), offset_);
  buffer_ = std::move(grown);
  capacity_ = newCapacity;
}

void BinaryWriterImpl::writeUint32(uint32_t value) {
  ensureRoom(4);
  little_endian::storeUint32(buffer_.get() + offset_, value);
  offset_ += 4;
}

// Every count and length on disk is a u32 field. The check runs before any byte is appended, so a
// refused count adds nothing to the buffer.
void BinaryWriterImpl::writeCount(size_t count) {
  if (count > std::numeric_limits<uint32_t>::max())
    throw PelmError("Cannot write a count of " + std::to_string(count) +
                    ": at most 4294967295 fit.");
  writeUint32(static_cast<uint32_t>(count));
}

void BinaryWriterImpl::writeByte(int byte) {
  ensureRoom(1);
  buffer_[offset_++] = static_cast<uint8_t>(byte);
}

// Integers are stored as f64 like doubles, so magnitudes above 2^53 can change. Example:
// 9007199254740993 (2^53 + 1) lies halfway between two doubles and becomes 9007199254740992.
void BinaryWriterImpl::writeInt(int64_t value) {
  // Nearest binary64, ties to even.
  writeDouble(static_cast<double>(value));
}

void BinaryWriterImpl::writeDouble(double value) {
  ensureRoom(8);
  little_endian::storeDouble(buffer_.get() + offset_, value);
  offset_ += 8;
}

void BinaryWriterImpl::writeBool(bool value) {
  writeByte(value ? 1 : 0);
}

// The UTF-8 length is measured first so that the count can come before the text and one ensureRoom
// covers encode, which writes exactly that many bytes. With writeByteCount false, nothing marks
// where the text ends.
void BinaryWriterImpl::writeString(const std::u16string& text, bool writeByteCount) {
  const size_t byteCount = utf8::encodedLength(text);
  if (writeByteCount)
    writeCount(byteCount);
  ensureRoom(byteCount);
  utf8::encode(text, buffer_.get() + offset_);
  offset_ += byteCount;
}

void BinaryWriterImpl::writeByteList(const ByteList& bytes) {
  writeCount(bytes.size());
  ensureRoom(bytes.size());
  // An empty vector may have a null data(), and memcpy with a null pointer is undefined even for
  // zero bytes.
  if (!bytes.empty())
    std::memcpy(buffer_.get() + offset_, bytes.data(), bytes.size());
  offset_ += bytes.size();
}

// Reserves all list.size() * 8 bytes once and then stores each element without further bounds
// checks. Int elements are converted to double exactly as writeInt does.
template <class Number>
void BinaryWriterImpl::writeF64Run(const std::vector<Number>& list) {
  writeCount(list.size());
  ensureRoom(list.size() * 8);
  for (Number value : list) {
    little_endian::storeDouble(buffer_.get() + offset_, static_cast<double>(value));
    offset_ += 8;
  }
}

void BinaryWriterImpl::writeIntList(const IntList& list) {
  writeF64Run(list);
}

void BinaryWriterImpl::writeDoubleList(const DoubleList& list) {
  writeF64Run(list);
}

// One byte per bool, either 0 or 1; there is no bit packing.
void BinaryWriterImpl::writeBoolList(const BoolList& list) {
  writeCount(list.size());
  ensureRoom(list.size());
  for (bool value : list)
    buffer_[offset_++] = value ? 1 : 0;
}

// Each element carries its own byte count because the encoded lengths differ.
void BinaryWriterImpl::writeStringList(const StringList& list) {
  writeCount(list.size());
  for (const std::u16string& text : list)
    writeString(text, true);
}

// Elements are written with write(), so each carries its own tag and nested lists or maps recurse.
void BinaryWriterImpl::writeList(const List& list) {
  writeCount(list.size());
  for (const Value& value : list)
    write(value);
}

// A key and its value are each written as a full tagged value, so keys may be of any storable
// type.
void BinaryWriterImpl::writeMap(const Map& map) {
  writeCount(map.size());
  for (const MapEntry& entry : map.entries()) {
    write(entry.key);
    write(entry.value);
  }
}

// Layout: u32 key count, name length byte, name bytes of one byte per character, then each key.
// The name is converted and measured before anything is appended. A 255-character name fits and a
// 256-character name raises.
void BinaryWriterImpl::writePelmList(const PelmList& list) {
  const std::vector<Key> keys = list.keys();
  const std::string name = utf8::latin1FromUtf8(list.boxName());
  if (name.size() > kMaxShortLength)
    throw PelmError("The box name \"" + list.boxName() +
                    "\" is longer than 255 characters and cannot be stored.");
  writeCount(keys.size());
  writeByte(static_cast<int>(name.size()));
  ensureRoom(name.size());
  std::memcpy(buffer_.get() + offset_, name.data(), name.size());
  offset_ += name.size();
  for (const Key& key : keys)
    writeKey(key);
}

// Static, so a batch can be checked before anything is written. text.size() counts UTF-16 code
// units. Example: u"é" (U+00E9) passes, while u"€" (U+20AC) raises.
void BinaryWriterImpl::checkKey(const Key& key) {
  if (const auto* number = std::get_if<int64_t>(&key)) {
    if (*number < 0 || *number > int64_t{kMaxIntKey})
      throw PelmError("Cannot store the key " + std::to_string(*number) +
                      ": integer keys lie from 0 to 4294967295.");
    return;
  }
  const std::u16string& text = std::get<std::u16string>(key);
  if (text.size() > kMaxShortLength)
    throw PelmError("Cannot store a key of " + std::to_string(text.size()) +
                    " characters: text keys have at most 255.");
  for (char16_t c : text) {
    if (c > 0xFF)
      throw PelmError("Cannot store the key \"" + keyToString(key) +
                      "\": text keys hold only characters U+0000 to U+00FF.");
  }
}

// Example: the int key 5 becomes 00 05 00 00 00. The text key "ab" becomes 01 02 61 62. Keeping
// only the low byte of each character loses nothing because checkKey has already refused
// characters above U+00FF.
void BinaryWriterImpl::writeKey(const Key& key) {
  checkKey(key);
  if (const auto* number = std::get_if<int64_t>(&key)) {
    writeByte(kKeyKindInt);
    writeUint32(static_cast<uint32_t>(*number));
    return;
  }
  const std::u16string& text = std::get<std::u16string>(key);
  writeByte(kKeyKindString);
  writeByte(static_cast<int>(text.size()));
  ensureRoom(text.size());
  for (char16_t c : text)
    buffer_[offset_++] = static_cast<uint8_t>(c);
}

// A null PelmListPtr or ObjectPtr is written as the bare null tag. Any other type goes to a
// registry adapter: its typeId becomes the tag and the adapter writes the payload through this
// writer. typeName is only used in the error message.
void BinaryWriterImpl::write(const Value& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          writeTag(kTagNull);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          writeTag(kTagInt);
          writeInt(v);
        } else if constexpr (std::is_same_v<T, double>) {
          writeTag(kTagDouble);
          writeDouble(v);
        } else if constexpr (std::is_same_v<T, bool>) {
          writeTag(kTagBool);
          writeBool(v);
        } else if constexpr (std::is_same_v<T, std::u16string>) {
          writeTag(kTagString);
          writeString(v, true);
        } else if constexpr (std::is_same_v<T, PelmListPtr>) {
          if (!v) {
            writeTag(kTagNull);
            return;
          }
          writeTag(kTagPelmList);
          writePelmList(*v);
        } else if constexpr (std::is_same_v<T, ByteList>) {
          writeTag(kTagByteList);
          writeByteList(v);
        } else if constexpr (std::is_same_v<T, IntList>) {
          writeTag(kTagIntList);
          writeIntList(v);
        } else if constexpr (std::is_same_v<T, DoubleList>) {
          writeTag(kTagDoubleList);
          writeDoubleList(v);
        } else if constexpr (std::is_same_v<T, BoolList>) {
          writeTag(kTagBoolList);
          writeBoolList(v);
        } else if constexpr (std::is_same_v<T, StringList>) {
          writeTag(kTagStringList);
          writeStringList(v);
        } else if constexpr (std::is_same_v<T, List>) {
          // Generic lists keep their tag whatever they hold: every element is
          // tagged, a null as a single 0.
          writeTag(kTagList);
          writeList(v);
        } else if constexpr (std::is_same_v<T, Map>) {
          writeTag(kTagMap);
          writeMap(v);
        } else {
          std::string typeName;
          if constexpr (std::is_same_v<T, ObjectPtr>) {
            if (!v) {
              writeTag(kTagNull);
              return;
            }
            typeName = v->typeName();
          } else {
            typeName = demangledTypeName(typeid(T));
          }
          // The lookup is done on the whole Value, not on T.
          const ResolvedAdapter* entry = registry_.findAdapterForValue(value);
          if (!entry)
            throw PelmError("Cannot write, unknown type: " + typeName +
                            ". Did you forget to register an adapter?");
          writeTag(entry->typeId);
          entry->adapter->writeValue(*this, value);
        }
      },
      value.variant());
}

size_t BinaryWriterImpl::writeFrame(Frame& frame, PelmCipher& cipher) {
  const size_t start = offset_;
  ensureRoom(kLengthFieldSize);
  // The length is unknown until the value has been encrypted. These four bytes are skipped now and
  // filled in at the storeUint32 below.
  offset_ += kLengthFieldSize;
  writeKey(frame.key);

  if (!frame.deleted) {
    // The value is serialized into a separate writer because encrypt takes the whole plaintext at
    // once.
    BinaryWriterImpl plaintext(registry_);
    plaintext.write(frame.value);
    const std::span<const uint8_t> bytes = plaintext.toBytes();
    // bufferSize() is the plaintext writer's capacity, which is at least the size of its bytes.
    // Adding the IV and one padding block covers the most that encryption adds.
    ensureRoom(plaintext.bufferSize() + kCipherOverhead);
    offset_ += cipher.encrypt(bytes.data(), bytes.size(), buffer_.get(), offset_);
  }

  // The CRC is not written yet but is counted. Example: the deletion frame of int key 7 is 4
  // length + 1 kind + 4 key + 4 CRC = 13 bytes.
  const size_t frameLength = offset_ - start + kCrcSize;
  if (frameLength > std::numeric_limits<uint32_t>::max())
    throw PelmError("Cannot write a frame of " + std::to_string(frameLength) +
                    " bytes: at most 4294967295 fit.");
  little_endian::storeUint32(buffer_.get() + start, static_cast<uint32_t>(frameLength));
  // The CRC covers the length field through the ciphertext and is continued from the cipher's key
  // CRC, so the checksum depends on the key as well as on the bytes.
  writeUint32(Crc32::compute(buffer_.get() + start, offset_ - start, cipher.calculateKeyCrc()));
  return frameLength;
}

}  // namespace pelm
