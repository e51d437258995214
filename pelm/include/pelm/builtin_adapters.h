#pragma once

#include "pelm/type_adapter.h"
#include "pelm/type_registry.h"

namespace pelm {

// Every date-time (DateTime and DateTimeWithoutTZ), stored id 18:
// milliseconds as f64, then the UTC flag.
class DateTimeWithTimezoneAdapter : public TypeAdapterBase {
 public:
  static constexpr int kTypeId = 18;
  int typeId() const override { return kTypeId; }
  bool matches(const Value& value) const override;
  void writeValue(BinaryWriter& writer, const Value& value) const override;
  Value readValue(BinaryReader& reader) const override;
};

// DateTimeWithoutTZ as older files hold it, stored id 16: milliseconds only.
// Never chosen for writing, since the adapter above comes first.
class DateTimeAdapter : public TypeAdapterBase {
 public:
  static constexpr int kTypeId = 16;
  int typeId() const override { return kTypeId; }
  bool matches(const Value& value) const override;
  void writeValue(BinaryWriter& writer, const Value& value) const override;
  Value readValue(BinaryReader& reader) const override;
};

// BigInt, stored id 17: a length byte, then the decimal text.
class BigIntAdapter : public TypeAdapterBase {
 public:
  static constexpr int kTypeId = 17;
  int typeId() const override { return kTypeId; }
  bool matches(const Value& value) const override;
  void writeValue(BinaryWriter& writer, const Value& value) const override;
  Value readValue(BinaryReader& reader) const override;
};

// Registers the three as internal adapters, in the order 18, 16, 17.
void registerBuiltinAdapters(TypeRegistryImpl& registry);

}  // namespace pelm
