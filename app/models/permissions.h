#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "pelm/type_adapter.h"
#include "pelm/value.h"

// The four rights an administrator can hold in a register, in stored order.
enum class Permissions { create = 0, read = 1, update = 2, deleteRecords = 3 };

// "Permissions.create" and so on.
QString permissionsName(Permissions permission);

// A register's rights: a map from right to granted, in insertion order (the
// store writes the entries in this order). A right that is not in the map is
// not granted.
class PermissionsMap {
 public:
  using Entry = std::pair<Permissions, bool>;

  PermissionsMap() = default;
  PermissionsMap(std::initializer_list<Entry> entries);

  bool operator[](Permissions permission) const;
  bool contains(Permissions permission) const;
  // Setting a right that is already in the map keeps its position.
  void set(Permissions permission, bool granted);
  const std::vector<Entry>& entries() const { return entries_; }
  friend bool operator==(const PermissionsMap&, const PermissionsMap&) = default;

 private:
  std::vector<Entry> entries_;
};
using PermissionsMapPtr = std::shared_ptr<PermissionsMap>;

// A Permissions value as a store value (the key of a stored rights map).
class PermissionsValue : public pelm::Object {
 public:
  explicit PermissionsValue(Permissions value) : value(value) {}
  bool equals(const pelm::Object& other) const override;
  size_t hash() const override;
  std::string typeName() const override;

  const Permissions value;
};

// Stores a right as one byte; an unknown byte reads as create.
class PermissionsAdapter : public pelm::TypeAdapter<PermissionsValue> {
 public:
  static constexpr int kTypeId = 20;
  int typeId() const override { return kTypeId; }
  std::shared_ptr<PermissionsValue> read(pelm::BinaryReader& reader) const override;
  void write(pelm::BinaryWriter& writer, const PermissionsValue& object) const override;
};
