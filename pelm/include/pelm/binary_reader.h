#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pelm/value.h"

namespace pelm {

// What an adapter is given to read its payload. Every read first checks that
// its bytes lie before the limit, else std::out_of_range("Not enough bytes
// available.").
class BinaryReader {
 public:
  virtual ~BinaryReader() = default;

  virtual int readByte() = 0;
  virtual void skip(size_t bytes) = 0;
  // Truncates toward zero; NaN reads as 0, values beyond the int64 range
  // saturate.
  virtual int64_t readInt() = 0;
  virtual double readDouble() = 0;
  virtual bool readBool() = 0;
  virtual std::u16string readString() = 0;
  virtual std::u16string readString(size_t byteCount) = 0;
  virtual ByteList readByteList() = 0;
  virtual IntList readIntList() = 0;
  virtual DoubleList readDoubleList() = 0;
  virtual BoolList readBoolList() = 0;
  virtual StringList readStringList() = 0;
  virtual List readList() = 0;
  virtual Map readMap() = 0;
  virtual PelmListPtr readPelmList() = 0;
  // One tagged value.
  virtual Value read() = 0;
};

}  // namespace pelm
