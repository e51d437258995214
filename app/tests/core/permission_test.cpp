/*
 * Tests Permission's sixteen per-register rights maps, the pair form that shows each register as a
 * title with an AccessPair, and the PermissionsMap container. kRegisters pairs each stored map
 * member with its getter, so one loop can check every register through pointers to members.
 * getPermissionsAsMap reads the pair form, and setPermissionsAsMap writes it back. In the cases
 * shown, writing it back gives one of three maps: all rights, read only, or none.
 */
#include "models/permission.h"

#include <gtest/gtest.h>

#include "r.h"

namespace {

// The three pairs the tests expect from getPermissionsAsMap. The pair {true, true}, used further
// down, is set back as read only.
const AccessPair kReadOnly{true, false};
const AccessPair kWrite{false, true};
const AccessPair kNone{false, false};

// Lists the rights in create, read, update, delete order, the same order allPermissionsGranted
// gives.
PermissionsMap rights(bool create, bool read, bool update, bool deleteRecords) {
  return {{Permissions::create, create},
          {Permissions::read, read},
          {Permissions::update, update},
          {Permissions::deleteRecords, deleteRecords}};
}

// The 16 stored maps with their getters, in register order.
struct Register {
  // Pointers to members, so each row can be applied to any Permission with .* and ->*.
  PermissionsMapPtr Permission::*map;
  PermissionsMapPtr (Permission::*getter)() const;
};
const Register kRegisters[] = {
    {&Permission::accountMap, &Permission::account},
    {&Permission::annualTradingLevelMap, &Permission::annualTradingLevel},
    {&Permission::buildingMap, &Permission::building},
    {&Permission::circularMap, &Permission::circular},
    {&Permission::cityMap, &Permission::city},
    {&Permission::consumableMaterialMap, &Permission::consumableMaterial},
    {&Permission::contractMap, &Permission::contract},
    {&Permission::contractDocumentMap, &Permission::contractDocument},
    {&Permission::creditMap, &Permission::credit},
    {&Permission::formModelMap, &Permission::formModel},
    {&Permission::legalDeductionMap, &Permission::legalDeduction},
    {&Permission::officeMap, &Permission::office},
    {&Permission::prepaymentMap, &Permission::prepayment},
    {&Permission::userMap, &Permission::user},
    {&Permission::wageMap, &Permission::wage},
    {&Permission::warrantyMap, &Permission::warranty},
};

}  // namespace

TEST(Permission, NewGrantsEveryRightWithSixteenSeparateMaps) {
  Permission permission;
  EXPECT_FALSE(permission.id);
  for (const Register& r : kRegisters) {
    ASSERT_TRUE(permission.*r.map);
    // A new Permission has no id, and every one of its maps grants all four rights.
    EXPECT_EQ(*(permission.*r.map), rights(true, true, true, true));
    EXPECT_EQ((permission.*r.getter)(), permission.*r.map) << "the getter gives the map itself";
  }
  // Changing the city map must leave every other map granting read, which shows that no two
  // registers share one map object.
  permission.cityMap->set(Permissions::read, false);
  for (const Register& r : kRegisters) {
    if (r.map != &Permission::cityMap) {
      EXPECT_TRUE((*(permission.*r.map))[Permissions::read]);
    }
  }
}

TEST(Permission, AllGrantedIsANewMapInRightsOrder) {
  auto first = Permission::allPermissionsGranted();
  auto second = Permission::allPermissionsGranted();
  // Each call makes a new map, so the two pointers differ. Its entries are then compared as an
  // ordered list.
  EXPECT_NE(first, second);
  const std::vector<PermissionsMap::Entry> expected{{Permissions::create, true},
                                                    {Permissions::read, true},
                                                    {Permissions::update, true},
                                                    {Permissions::deleteRecords, true}};
  EXPECT_EQ(first->entries(), expected);
}

TEST(Permission, MissingMapGivesEveryRightButReadsAsReadOnlyPair) {
  Permission permission;
  permission.cityMap = nullptr;
  auto first = permission.city();
  EXPECT_EQ(*first, rights(true, true, true, true));
  // With the city map gone, the getter returns a new all-rights map on each call and does not
  // store it.
  EXPECT_NE(first, permission.city());
  EXPECT_FALSE(permission.cityMap);
  const PermissionPairs pairs = permission.getPermissionsAsMap();
  // pairs[4] is the city register, fifth in kRegisters order. It reads as read only even though
  // the getter grants everything.
  EXPECT_EQ(pairs[4].first, R::strings().cities);
  EXPECT_EQ(pairs[4].second, kReadOnly);
}

TEST(Permission, PairsAreKeyedByRegisterTitleInOrder) {
  const R::Strings& text = R::strings();
  const QStringList titles{text.accounts,        text.annualTradingLevels,
                           text.buildings,       text.circulars,
                           text.cities,          text.consumableMaterials,
                           text.contracts,       text.contractDocuments,
                           text.credits,         text.formModels,
                           text.legalDeductions, text.offices,
                           text.prepayments,     text.users,
                           text.wages,           text.warranties};
  // A new Permission grants every right, which the pair form shows as kWrite for all sixteen
  // titles.
  const PermissionPairs pairs = Permission().getPermissionsAsMap();
  ASSERT_EQ(pairs.size(), 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(pairs[i].first, titles[i]);
    EXPECT_EQ(pairs[i].second, kWrite);
  }
}

// Each stored map, its pair, and the map that setting the pair back gives.
TEST(Permission, PairsRoundTripToTheThreeStandardMaps) {
  struct Case {
    std::optional<PermissionsMap> stored;
    AccessPair pair;
    PermissionsMap after;
  };
  // In these cases, a map granting create, update or delete reads as kWrite and comes back as all
  // rights. Read alone stays read only, nothing stays none, and a missing map reads as read only.
  const Case cases[] = {
      {std::nullopt, kReadOnly, rights(false, true, false, false)},
      {rights(true, true, true, true), kWrite, rights(true, true, true, true)},
      {rights(false, true, false, false), kReadOnly, rights(false, true, false, false)},
      {rights(false, false, false, false), kNone, rights(false, false, false, false)},
      {rights(true, false, false, false), kWrite, rights(true, true, true, true)},
      {rights(false, false, true, false), kWrite, rights(true, true, true, true)},
      {rights(false, true, false, true), kWrite, rights(true, true, true, true)},
  };
  for (const Case& c : cases) {
    Permission permission;
    // A nullopt row is stored as a null map pointer.
    permission.cityMap = c.stored ? std::make_shared<PermissionsMap>(*c.stored) : nullptr;
    const PermissionPairs pairs = permission.getPermissionsAsMap();
    EXPECT_EQ(pairs[4].second, c.pair);
    // Setting the pairs back creates the city map even when it started null.
    permission.setPermissionsAsMap(pairs);
    ASSERT_TRUE(permission.cityMap);
    EXPECT_EQ(*permission.cityMap, c.after);
  }
}

TEST(Permission, SettingPairsChangesOnlyTheNamedRegisters) {
  struct Case {
    AccessPair pair;
    bool readOnly;
    PermissionsMap city;
  };
  // {true, true} without the readOnly flag gives the read-only map. With the flag set, both kWrite
  // and kNone also give the read-only map.
  const Case cases[] = {
      {kWrite, false, rights(true, true, true, true)},
      {{true, true}, false, rights(false, true, false, false)},
      {kNone, false, rights(false, false, false, false)},
      {kWrite, true, rights(false, true, false, false)},
      {kNone, true, rights(false, true, false, false)},
  };
  for (const Case& c : cases) {
    Permission permission;
    // A null account map and a changed building map are set up to show that registers not named in
    // the pairs are left as they were, pointer included. The unknown title is ignored.
    permission.accountMap = nullptr;
    permission.buildingMap->set(Permissions::update, false);
    const PermissionsMapPtr building = permission.buildingMap;
    permission.setPermissionsAsMap({{R::strings().cities, c.pair}, {"no such register", kNone}},
                                   c.readOnly);
    EXPECT_EQ(*permission.cityMap, c.city);
    EXPECT_FALSE(permission.accountMap);
    EXPECT_EQ(permission.buildingMap, building);
    EXPECT_EQ(*permission.wageMap, rights(true, true, true, true));
  }
}

TEST(Permission, JsonFormHoldsOnlyTheCommonFields) {
  Permission permission;
  permission.id = 3;
  permission.createdAt = "1403-01-01 10:00:00.000";
  permission.updatedAt = "1403-01-02 10:00:00.000";
  permission.cityMap = std::make_shared<PermissionsMap>(rights(false, false, false, false));
  const QJsonObject json = permission.toJson();
  // QJsonObject keeps its keys sorted, which gives this order. The sixteen maps are not among
  // them.
  EXPECT_EQ(json.keys(), (QStringList{"createdAt", "id", "selected", "updatedAt"}));
  auto copy = Permission::fromJson(json);
  EXPECT_EQ(copy->id, 3);
  EXPECT_EQ(copy->createdAt, permission.createdAt);
  EXPECT_EQ(copy->updatedAt, permission.updatedAt);
  // With no maps in the JSON, the copy gets the default all-rights maps, not the stored none.
  EXPECT_EQ(*copy->cityMap, rights(true, true, true, true));
}

TEST(Permissions, TextForm) {
  EXPECT_EQ(permissionsName(Permissions::create), "Permissions.create");
  // The text name of deleteRecords is Permissions.delete, not the enumerator's own name.
  EXPECT_EQ(permissionsName(Permissions::deleteRecords), "Permissions.delete");
}

TEST(PermissionsMap, MissingRightIsNotGrantedAndSetKeepsPosition) {
  PermissionsMap map{{Permissions::read, true}, {Permissions::create, false}};
  // An absent right reads as not granted, and operator[] does not add it to the map.
  EXPECT_FALSE(map[Permissions::update]);
  EXPECT_FALSE(map.contains(Permissions::update));
  // set changes an existing right where it stands and appends a new right at the end.
  map.set(Permissions::read, false);
  map.set(Permissions::update, true);
  const std::vector<PermissionsMap::Entry> expected{
      {Permissions::read, false}, {Permissions::create, false}, {Permissions::update, true}};
  EXPECT_EQ(map.entries(), expected);
}
