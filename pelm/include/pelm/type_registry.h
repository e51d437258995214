#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "pelm/type_adapter.h"

namespace pelm {

// The adapter table: entries in registration order (findAdapterForValue
// takes the first match) plus a direct index by stored id for reading.
class TypeRegistryImpl : public TypeRegistry {
 public:
  TypeRegistryImpl();

  // Application adapters take typeId 0 to 223 and are stored under
  // typeId + 32; a second one under the same id is refused. Internal adapters
  // are stored under their typeId and replace an earlier entry in place.
  void registerAdapter(std::shared_ptr<const TypeAdapterBase> adapter, bool internal = false);

  const ResolvedAdapter* findAdapterForValue(const Value& value) const override;
  const ResolvedAdapter* findAdapterForTypeId(int typeId) const override;

 private:
  static constexpr int kNoEntry = -1;
  std::vector<ResolvedAdapter> entries_;
  // Stored id (one tag byte) to position in entries_.
  std::array<int, 256> positionByTypeId_;
};

}  // namespace pelm
