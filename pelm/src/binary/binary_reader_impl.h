#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "pelm/binary_reader.h"
#include "pelm/cipher.h"
#include "pelm/frame.h"
#include "pelm/type_adapter.h"

namespace pelm {

// A bounded little-endian reader of store values, keys and frames. Every
// length and count is checked against the bytes left before anything is
// allocated or read.
class BinaryReaderImpl : public BinaryReader {
 public:
  // Values nested deeper than this are refused instead of exhausting the
  // stack.
  static constexpr int kMaxNestingDepth = 256;

  // bufferLength, when given, is how many of the bytes belong to the reader
  // (never more than there are).
  BinaryReaderImpl(std::span<const uint8_t> bytes, const TypeRegistry& registry,
                   std::optional<size_t> bufferLength = {});

  int readByte() override;
  void skip(size_t bytes) override;
  int64_t readInt() override;
  double readDouble() override;
  bool readBool() override;
  std::u16string readString() override;
  std::u16string readString(size_t byteCount) override;
  ByteList readByteList() override;
  IntList readIntList() override;
  DoubleList readDoubleList() override;
  BoolList readBoolList() override;
  StringList readStringList() override;
  List readList() override;
  Map readMap() override;
  PelmListPtr readPelmList() override;
  Value read() override;

  // PelmError "Unsupported key type. Frame might be corrupted." for a kind
  // other than 0 and 1.
  Key readKey();
  // The frame at the current offset, or nullptr when none that passes its
  // check starts there (too few bytes, a frame running past the end, a CRC
  // mismatch); the offset is then left at the frame's start.
  FramePtr readFrame(PelmCipher& cipher, int64_t frameOffset);

  // Limits reading to the next n bytes.
  void limitAvailableBytes(size_t n);
  void resetLimit();

  size_t offset() const { return offset_; }
  size_t availableBytes() const { return limit_ - offset_; }

 private:
  void require(size_t bytes) const;
  uint32_t readUint32();
  // A u32 count of elements that take at least minBytesEach bytes apiece;
  // raises the range error when they cannot fit in what is left.
  size_t readCount(size_t minBytesEach);

  std::span<const uint8_t> bytes_;
  size_t bufferLength_;
  const TypeRegistry& registry_;
  size_t limit_;
  size_t offset_ = 0;
  int depth_ = 0;
};

}  // namespace pelm
