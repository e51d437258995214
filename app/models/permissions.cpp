/*
 * Implements the display names of the four rights, the ordered rights map, and the store value and
 * one-byte adapter for a single right. The map keeps its entries in a vector searched from the
 * front, one entry per right, so the order of insertion is the order the store sees.
 * PermissionsValue makes a right usable as a store key by comparing and hashing on the enumerator.
 */
#include "models/permissions.h"

#include <algorithm>

QString permissionsName(Permissions permission) {
  switch (permission) {
    case Permissions::create:
      return QStringLiteral("Permissions.create");
    case Permissions::read:
      return QStringLiteral("Permissions.read");
    case Permissions::update:
      return QStringLiteral("Permissions.update");
    case Permissions::deleteRecords:
      return QStringLiteral("Permissions.delete");
  }
  // Reached only for a value outside the four enumerators, which yields an empty string.
  return {};
}

PermissionsMap::PermissionsMap(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries)
    set(entry.first, entry.second);
}

bool PermissionsMap::operator[](Permissions permission) const {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [permission](const Entry& e) { return e.first == permission; });
  return found != entries_.end() && found->second;
}

bool PermissionsMap::contains(Permissions permission) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [permission](const Entry& e) { return e.first == permission; });
}

void PermissionsMap::set(Permissions permission, bool granted) {
  for (Entry& entry : entries_) {
    if (entry.first == permission) {
      entry.second = granted;
      return;
    }
  }
  entries_.emplace_back(permission, granted);
}

bool PermissionsValue::equals(const pelm::Object& other) const {
  auto* same = dynamic_cast<const PermissionsValue*>(&other);
  // Only another PermissionsValue can be equal; any other kind of store object compares unequal.
  return same != nullptr && same->value == value;
}

size_t PermissionsValue::hash() const {
  // The enumerator's number is the hash, so equal rights hash equally.
  return static_cast<size_t>(value);
}

std::string PermissionsValue::typeName() const {
  return "Permissions";
}

std::shared_ptr<PermissionsValue> PermissionsAdapter::read(pelm::BinaryReader& reader) const {
  switch (reader.readByte()) {
    case 1:
      return std::make_shared<PermissionsValue>(Permissions::read);
    case 2:
      return std::make_shared<PermissionsValue>(Permissions::update);
    case 3:
      return std::make_shared<PermissionsValue>(Permissions::deleteRecords);
    default:
      // Byte 0 lands here too, which matches create = 0.
      return std::make_shared<PermissionsValue>(Permissions::create);
  }
}

void PermissionsAdapter::write(pelm::BinaryWriter& writer, const PermissionsValue& object) const {
  // Writes the enumerator's number, 0 to 3, which read maps back to the same right.
  writer.writeByte(static_cast<int>(object.value));
}
