/*
 * Test helpers that build records of every kind and compare a record with its copy. fullRecord and
 * emptyRecord walk Kind::fields() and std::visit each field's member pointer, so one fill or clear
 * overload per field type covers every record. Nested records recurse back into fullRecord.
 * expectSameRecord walks the same field list and hands each field to an expectSame overload, whose
 * rule depends on the Route the copy took; nested records recurse back into expectSameRecord.
 */
#pragma once

#include <gtest/gtest.h>

#include <variant>

#include "models/account.h"
#include "models/annual_trading_level.h"
#include "models/building.h"
#include "models/circular.h"
#include "models/city.h"
#include "models/consumable_material.h"
#include "models/contract.h"
#include "models/contract_document.h"
#include "models/credit.h"
#include "models/custom_file.h"
#include "models/form_model.h"
#include "models/legal_deduction.h"
#include "models/office.h"
#include "models/permission.h"
#include "models/prepayment.h"
#include "models/user.h"
#include "models/user_admin.h"
#include "models/wage.h"
#include "models/warranty.h"

// Every class with a JSON form and a stored layout.
using AllRecordKinds =
    ::testing::Types<Account, AnnualTradingLevel, Building, Circular, City, ConsumableMaterial,
                     Contract, ContractDocument, Credit, FormModel, LegalDeduction, Office,
                     Permission, Prepayment, User, UserAdmin, Wage, Warranty, CustomFile>;

namespace fixtures {

// A distinct value per field number, with the awkward parts of each kind:
// negative and 2^53-sized integers, Persian text with quotes, a line break
// and a character outside the BMP.
inline PermissionsMapPtr rightsFor(int n) {
  // Bits 0 to 3 of n pick create, read, update and deleteRecords. For example, n = 5 grants create
  // and update only, so neighbouring field numbers get different maps.
  return std::make_shared<PermissionsMap>(
      PermissionsMap{{Permissions::create, (n & 1) != 0},
                     {Permissions::read, (n & 2) != 0},
                     {Permissions::update, (n & 4) != 0},
                     {Permissions::deleteRecords, (n & 8) != 0}});
}

inline void fill(bool& value, int) {
  value = true;
}
inline void fill(Integer& value, int n) {
  // Odd n is negated. So n = 2 gives 2^53 - 2 = 9007199254740990, and n = 3 gives
  // -9007199254740989: both sit near the edge of what a double holds exactly.
  value = (n % 2 ? -1 : 1) * ((qint64{1} << 53) - n);
}
inline void fill(Text& value, int n) {
  value = QStringLiteral("متن \"%1\"\n😀").arg(n);
}
inline void fill(PermissionsMapPtr& value, int n) {
  value = rightsFor(n);
}
// These are declared before fullRecord so that the unqualified fill call in its lambda finds them.
// They are defined after it because each one calls fullRecord in turn.
void fill(std::shared_ptr<CustomFile>& value, int n);
void fill(std::shared_ptr<Permission>& value, int n);

template <class Kind>
std::shared_ptr<Kind> fullRecord(int seed = 0) {
  auto record = std::make_shared<Kind>();
  int n = seed;
  // Field k, counting from 1, gets seed + k, so the default seed numbers the fields 1, 2, 3 and so
  // on.
  for (const Field<Kind>& field : Kind::fields().fields)
    std::visit([&](auto member) { fill(*record.*member, ++n); }, field.member);
  return record;
}

inline void fill(std::shared_ptr<CustomFile>& value, int n) {
  // A nested record starts its numbering at n * 100. Field 3 of the parent seeds its file at 300,
  // and the file's own fields then get 301, 302 and so on.
  value = fullRecord<CustomFile>(n * 100);
}
inline void fill(std::shared_ptr<Permission>& value, int n) {
  value = fullRecord<Permission>(n * 100);
}

inline void clear(bool&) {}
template <class T>
void clear(std::optional<T>& value) {
  value.reset();
}
template <class T>
void clear(std::shared_ptr<T>& value) {
  value.reset();
}

// Every field that may be missing is missing; an administrator keeps its
// rights, which it never lacks.
template <class Kind>
std::shared_ptr<Kind> emptyRecord() {
  auto record = std::make_shared<Kind>();
  for (const Field<Kind>& field : Kind::fields().fields) {
    std::visit(
        [&](auto member) {
          // The test runs on the member's decayed type at compile time. Only a
          // shared_ptr<Permission> member is left as constructed; every other field goes through
          // clear.
          if constexpr (!std::is_same_v<std::decay_t<decltype(*record.*member)>,
                                        std::shared_ptr<Permission>>)
            clear(*record.*member);
        },
        field.member);
  }
  return record;
}

// How a copy came about: through the JSON form it carries `selected` but no
// rights maps; through the store it carries the maps but not `selected`.
enum class Route { json, store };

template <class Kind>
void expectSameRecord(const Kind& expected, const Kind& actual, Route route);

inline void expectSame(bool expected, bool actual, Route) {
  EXPECT_EQ(expected, actual);
}
inline void expectSame(const Integer& expected, const Integer& actual, Route) {
  EXPECT_EQ(expected, actual);
}
inline void expectSame(const Text& expected, const Text& actual, Route) {
  EXPECT_EQ(expected, actual);
}
inline void expectSame(const PermissionsMapPtr& expected, const PermissionsMapPtr& actual,
                       Route route) {
  // Through JSON the expected map is not consulted at all: the reader must rebuild a map equal to
  // allPermissionsGranted. Through the store, a null map must stay null and a present one must
  // match entry for entry.
  if (route == Route::json) {
    ASSERT_TRUE(actual);
    EXPECT_EQ(*Permission::allPermissionsGranted(), *actual);
  } else if (!expected) {
    EXPECT_FALSE(actual);
  } else {
    ASSERT_TRUE(actual);
    EXPECT_EQ(*expected, *actual);
  }
}
template <class Nested>
void expectSame(const std::shared_ptr<Nested>& expected, const std::shared_ptr<Nested>& actual,
                Route route) {
  ASSERT_EQ(expected == nullptr, actual == nullptr);
  if (expected) {
    EXPECT_NE(expected, actual) << "a copy shares its nested record";
    expectSameRecord(*expected, *actual, route);
  }
}

template <class Kind>
void expectSameRecord(const Kind& expected, const Kind& actual, Route route) {
  for (const Field<Kind>& field : Kind::fields().fields) {
    SCOPED_TRACE(field.name);
    // A negative storeIndex marks a memory-only field, which must read back false after the store
    // whatever the source held. std::get assumes such a field is a bool member and throws
    // std::bad_variant_access for any other.
    if (field.storeIndex < 0 && route == Route::store) {
      EXPECT_FALSE(actual.*std::get<bool Kind::*>(field.member));
      continue;
    }
    std::visit([&](auto member) { expectSame(expected.*member, actual.*member, route); },
               field.member);
  }
}

}  // namespace fixtures
