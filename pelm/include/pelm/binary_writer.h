#pragma once

#include <cstdint>
#include <string>

#include "pelm/value.h"

namespace pelm {

// What an adapter is given to append its payload. Every number is
// little-endian; integers are stored as binary64.
class BinaryWriter {
 public:
  virtual ~BinaryWriter() = default;

  virtual void writeByte(int byte) = 0;
  virtual void writeInt(int64_t value) = 0;
  virtual void writeDouble(double value) = 0;
  virtual void writeBool(bool value) = 0;
  virtual void writeString(const std::u16string& text, bool writeByteCount) = 0;
  void writeString(const std::u16string& text) { writeString(text, true); }
  virtual void writeByteList(const ByteList& bytes) = 0;
  virtual void writeIntList(const IntList& list) = 0;
  virtual void writeDoubleList(const DoubleList& list) = 0;
  virtual void writeBoolList(const BoolList& list) = 0;
  virtual void writeStringList(const StringList& list) = 0;
  virtual void writeList(const List& list) = 0;
  virtual void writeMap(const Map& map) = 0;
  virtual void writePelmList(const PelmList& list) = 0;
  // One tagged value.
  virtual void write(const Value& value) = 0;
};

}  // namespace pelm
