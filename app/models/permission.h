#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "models/abstract/record.h"

// The pair form of a register's rights that the administrators' editor
// edits: read only, or write (every right), or neither.
struct AccessPair {
  bool readOnly = false;
  bool write = false;
  friend bool operator==(const AccessPair&, const AccessPair&) = default;
};
// Register title to pair, in register order.
using PermissionPairs = QList<QPair<QString, AccessPair>>;

// An administrator's rights: one rights map per register (16; the
// administrators' own register has none). A missing map counts as every
// right through its getter. Stored inside its administrator.
class Permission : public Record<Permission, 12> {
 public:
  // Every register starts with its own map of all rights.
  Permission();

  // The stored maps, in register order; null where the record holds none.
  PermissionsMapPtr accountMap, annualTradingLevelMap, buildingMap, circularMap, cityMap,
      consumableMaterialMap, contractMap, contractDocumentMap, creditMap, formModelMap,
      legalDeductionMap, officeMap, prepaymentMap, userMap, wageMap, warrantyMap;

  // A register's stored map itself, or a new all-rights map when it has none.
  PermissionsMapPtr account() const { return orAllGranted(accountMap); }
  PermissionsMapPtr annualTradingLevel() const { return orAllGranted(annualTradingLevelMap); }
  PermissionsMapPtr building() const { return orAllGranted(buildingMap); }
  PermissionsMapPtr circular() const { return orAllGranted(circularMap); }
  PermissionsMapPtr city() const { return orAllGranted(cityMap); }
  PermissionsMapPtr consumableMaterial() const { return orAllGranted(consumableMaterialMap); }
  PermissionsMapPtr contract() const { return orAllGranted(contractMap); }
  PermissionsMapPtr contractDocument() const { return orAllGranted(contractDocumentMap); }
  PermissionsMapPtr credit() const { return orAllGranted(creditMap); }
  PermissionsMapPtr formModel() const { return orAllGranted(formModelMap); }
  PermissionsMapPtr legalDeduction() const { return orAllGranted(legalDeductionMap); }
  PermissionsMapPtr office() const { return orAllGranted(officeMap); }
  PermissionsMapPtr prepayment() const { return orAllGranted(prepaymentMap); }
  PermissionsMapPtr user() const { return orAllGranted(userMap); }
  PermissionsMapPtr wage() const { return orAllGranted(wageMap); }
  PermissionsMapPtr warranty() const { return orAllGranted(warrantyMap); }

  // create, read, update and delete, all granted; a new map on every call.
  static PermissionsMapPtr allPermissionsGranted();

  // The 16 registers by title, each as a pair made from its stored map.
  PermissionPairs getPermissionsAsMap() const;
  // Replaces the map of every register whose title is in `pairs`; with
  // `readOnly` each of them becomes read only whatever its pair says.
  void setPermissionsAsMap(const PermissionPairs& pairs, bool readOnly = false);

 private:
  static PermissionsMapPtr orAllGranted(const PermissionsMapPtr& map);
  static PermissionsMapPtr readOnlyPermissionsGranted();
  static PermissionsMapPtr noPermissionsGranted();
  static AccessPair getReadOrWriteList(const PermissionsMapPtr& map);
  static PermissionsMapPtr getPermissionFromList(const AccessPair& pair, bool readOnly);
};

class PermissionAdapter : public RecordAdapter<Permission> {};
