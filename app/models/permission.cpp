/*
 * Converts an administrator's rights between sixteen per-register maps and the pair form edited in
 * the administrators' editor. kSections ties each register's map member to its title through
 * RegisterTraits. The constructor, getPermissionsAsMap and setPermissionsAsMap all walk the same
 * registers in the same order. rightsMap builds a fresh map with the rights in create, read,
 * update, delete order. getReadOrWriteList and getPermissionFromList turn one map into a pair and
 * back.
 */
#include "models/permission.h"

#include <array>

#include "models/abstract/record_codec.h"
#include "models/register_traits.h"
#include "r.h"

RECORD_FIELDS(Permission, accountMap, annualTradingLevelMap, buildingMap, circularMap, cityMap,
              consumableMaterialMap, contractMap, contractDocumentMap, creditMap, formModelMap,
              legalDeductionMap, officeMap, prepaymentMap, userMap, wageMap, warrantyMap);

namespace {

// One register: a pointer to its map member in Permission and one to its title in the strings.
struct Section {
  PermissionsMapPtr Permission::*map;
  QString R::Strings::*title;
};

template <class... Kinds>
constexpr std::array<Section, sizeof...(Kinds)> sectionsOf() {
  return {{{RegisterTraits<Kinds>::rights, RegisterTraits<Kinds>::title}...}};
}

// The registers in their order, with the titles that key the pair form.
constexpr auto kSections =
    sectionsOf<Account, AnnualTradingLevel, Building, Circular, City, ConsumableMaterial, Contract,
               ContractDocument, Credit, FormModel, LegalDeduction, Office, Prepayment, User, Wage,
               Warranty>();
// Fails the build if the kind list stops having sixteen entries, one per map member.
static_assert(kSections.size() == 16);

PermissionsMapPtr rightsMap(bool create, bool read, bool update, bool deleteRecords) {
  return std::make_shared<PermissionsMap>(
      PermissionsMap{{Permissions::create, create},
                     {Permissions::read, read},
                     {Permissions::update, update},
                     {Permissions::deleteRecords, deleteRecords}});
}

}  // namespace

Permission::Permission() {
  // Each register gets its own new map, so changing one register's map never changes another's.
  for (const Section& section : kSections)
    this->*section.map = allPermissionsGranted();
}

PermissionsMapPtr Permission::allPermissionsGranted() {
  return rightsMap(true, true, true, true);
}

PermissionsMapPtr Permission::readOnlyPermissionsGranted() {
  return rightsMap(false, true, false, false);
}

PermissionsMapPtr Permission::noPermissionsGranted() {
  return rightsMap(false, false, false, false);
}

PermissionsMapPtr Permission::orAllGranted(const PermissionsMapPtr& map) {
  return map ? map : allPermissionsGranted();
}

PermissionPairs Permission::getPermissionsAsMap() const {
  PermissionPairs pairs;
  const R::Strings& text = R::strings();
  for (const Section& section : kSections)
    pairs.append({text.*section.title, getReadOrWriteList(this->*section.map)});
  return pairs;
}

void Permission::setPermissionsAsMap(const PermissionPairs& pairs, bool readOnly) {
  const R::Strings& text = R::strings();
  for (const auto& [title, pair] : pairs) {
    for (const Section& section : kSections) {
      // Titles are compared as text against the current strings; a title that matches no register
      // is skipped.
      if (title == text.*section.title)
        this->*section.map = getPermissionFromList(pair, readOnly);
    }
  }
}

// Write access hides the read-only flag; a register without a map reads as
// read only.
AccessPair Permission::getReadOrWriteList(const PermissionsMapPtr& map) {
  if (!map)
    return {true, false};
  const PermissionsMap& rights = *map;
  const bool write = rights[Permissions::create] || rights[Permissions::update] ||
                     rights[Permissions::deleteRecords];
  // For example, create false, read true, update true and delete false gives {false, true}; read
  // alone gives {true, false}; nothing granted gives {false, false}.
  return write ? AccessPair{false, true} : AccessPair{rights[Permissions::read], false};
}

PermissionsMapPtr Permission::getPermissionFromList(const AccessPair& pair, bool readOnly) {
  // The readOnly argument wins over the pair, and a pair with both flags set also becomes read
  // only.
  if (readOnly || pair.readOnly)
    return readOnlyPermissionsGranted();
  return pair.write ? allPermissionsGranted() : noPermissionsGranted();
}
