#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "pelm/binary_writer.h"
#include "pelm/cipher.h"
#include "pelm/frame.h"
#include "pelm/type_adapter.h"

namespace pelm {

// A growing little-endian writer of store values, keys and frames. The buffer
// starts at 256 bytes and, when an append does not fit, is replaced by the
// smallest power of two that holds twice what is written plus what is needed.
class BinaryWriterImpl : public BinaryWriter {
 public:
  static constexpr size_t kInitialBufferSize = 256;

  explicit BinaryWriterImpl(const TypeRegistry& registry);

  void writeByte(int byte) override;
  void writeInt(int64_t value) override;
  void writeDouble(double value) override;
  void writeBool(bool value) override;
  using BinaryWriter::writeString;
  void writeString(const std::u16string& text, bool writeByteCount) override;
  void writeByteList(const ByteList& bytes) override;
  void writeIntList(const IntList& list) override;
  void writeDoubleList(const DoubleList& list) override;
  void writeBoolList(const BoolList& list) override;
  void writeStringList(const StringList& list) override;
  void writeList(const List& list) override;
  void writeMap(const Map& map) override;
  void writePelmList(const PelmList& list) override;
  void write(const Value& value) override;

  // PelmError for an integer outside 0 to 4294967295 or a text of more than
  // 255 characters or with one above U+00FF: such a key cannot be stored
  // without changing it.
  static void checkKey(const Key& key);
  // Kind byte and payload, after checkKey.
  void writeKey(const Key& key);
  // One whole frame: length, key, IV and ciphertext of the value (unless a
  // deletion), keyed CRC. Returns the frame's length in bytes.
  size_t writeFrame(Frame& frame, PelmCipher& cipher);

  // The bytes written so far, without a copy; valid until the next append.
  std::span<const uint8_t> toBytes() const { return {buffer_.get(), offset_}; }
  size_t bufferSize() const { return capacity_; }

 private:
  void ensureRoom(size_t bytes);
  // A count or length of the u32 fields; PelmError above 4294967295.
  void writeCount(size_t count);
  void writeUint32(uint32_t value);
  // Tags 6 and 7: the count, then every element as f64 in one reserved run.
  template <class Number>
  void writeF64Run(const std::vector<Number>& list);
  void writeTag(int tag) { writeByte(tag); }

  const TypeRegistry& registry_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t capacity_ = 0;
  size_t offset_ = 0;
};

}  // namespace pelm
