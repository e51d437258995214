/*
 * Checks the two startup steps against a fresh ServiceLocator and a PelmImpl store.
 * setupSingletons must register each database and the secure storage lazily, with the expected box
 * or entry name. initPelmDatabase must point the store at the databases folder and register the
 * type adapters without touching disk, and must refuse a second call.
 */
#include "startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "database/account_database.h"
#include "database/annual_trading_level_database.h"
#include "database/building_database.h"
#include "database/circular_database.h"
#include "database/city_database.h"
#include "database/consumable_material_database.h"
#include "database/contract_database.h"
#include "database/contract_document_database.h"
#include "database/credit_database.h"
#include "database/custom_secure_storage.h"
#include "database/form_model_database.h"
#include "database/legal_deduction_database.h"
#include "database/office_database.h"
#include "database/permission_database.h"
#include "database/prepayment_database.h"
#include "database/user_admin_database.h"
#include "database/user_database.h"
#include "database/wage_database.h"
#include "database/warranty_database.h"
#include "utils.h"

namespace {

// The isBuilt check has to come before get, since the first get builds the object. ASSERT here
// ends only this helper, not the test, and SCOPED_TRACE tags any failure with the box name.
template <class Database>
void expectLazyDatabase(ServiceLocator& locator, const char* boxName) {
  SCOPED_TRACE(boxName);
  ASSERT_TRUE(locator.isRegistered<Database>());
  EXPECT_FALSE(locator.isBuilt<Database>());
  auto first = locator.get<Database>();
  EXPECT_EQ(first->boxName(), QString::fromLatin1(boxName));
  EXPECT_EQ(locator.get<Database>(), first);
}

TEST(Startup, RegistersTheNineteenServicesWithoutBuildingThem) {
  ServiceLocator locator;
  setupSingletons(locator);
  expectLazyDatabase<CityDatabase>(locator, "city");
  expectLazyDatabase<UserAdminDatabase>(locator, "user_admin");
  expectLazyDatabase<AnnualTradingLevelDatabase>(locator, "annualTradingLevel");
  expectLazyDatabase<AccountDatabase>(locator, "account");
  expectLazyDatabase<BuildingDatabase>(locator, "building");
  expectLazyDatabase<CircularDatabase>(locator, "circular");
  expectLazyDatabase<ContractDatabase>(locator, "contract");
  expectLazyDatabase<ContractDocumentDatabase>(locator, "contract_document");
  expectLazyDatabase<CreditDatabase>(locator, "credit");
  expectLazyDatabase<FormModelDatabase>(locator, "form");
  expectLazyDatabase<LegalDeductionDatabase>(locator, "legal_deduction");
  expectLazyDatabase<ConsumableMaterialDatabase>(locator, "material");
  expectLazyDatabase<OfficeDatabase>(locator, "office");
  expectLazyDatabase<PermissionDatabase>(locator, "permission");
  expectLazyDatabase<PrepaymentDatabase>(locator, "prepayment");
  expectLazyDatabase<UserDatabase>(locator, "user");
  expectLazyDatabase<WageDatabase>(locator, "wage");
  expectLazyDatabase<WarrantyDatabase>(locator, "warranty");
  ASSERT_TRUE(locator.isRegistered<CustomSecureStorage>());
  EXPECT_FALSE(locator.isBuilt<CustomSecureStorage>());
  EXPECT_EQ(locator.get<CustomSecureStorage>()->entryName(), QStringLiteral("key"));
}

TEST(Startup, PointsTheStoreAtDatabasesAndRegistersEveryAdapter) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The app path is redirected to the temporary folder so getDatabasesPath is predictable and the
  // existence check below cannot see a real folder; it is reset at the end.
  Utils::setAppPathForTesting(QDir::toNativeSeparators(dir.path()));
  pelm::PelmImpl store;
  initPelmDatabase(store);
  ASSERT_TRUE(store.homeDirectory());
  EXPECT_EQ(QString::fromStdString(*store.homeDirectory()), Utils::getDatabasesPath());
  // The store knows each adapter by its own type id plus 32, so id 5, for example, is found under
  // 37. Ids 0 to 20 are walked, each found adapter must report the unshifted id, and 19 alone must
  // be absent.
  for (int typeId = 0; typeId <= 20; ++typeId) {
    const auto* adapter = store.findAdapterForTypeId(typeId + 32);
    if (typeId == 19) {
      EXPECT_EQ(adapter, nullptr) << "19 is not assigned";
      continue;
    }
    ASSERT_NE(adapter, nullptr) << typeId;
    EXPECT_EQ(adapter->adapter->typeId(), typeId);
  }
  // Registering adapters must not open or create any database, so the folder still does not exist.
  EXPECT_FALSE(QFileInfo::exists(Utils::getDatabasesPath())) << "nothing is opened or made";
  EXPECT_ANY_THROW(initPelmDatabase(store)) << "a second registration is refused";
  Utils::setAppPathForTesting(std::nullopt);
}

}  // namespace
