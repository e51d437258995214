/*
 * Prepares the record store and the service registry that the rest of the program looks up.
 * initPelmDatabase first restricts the data folders, then points the given store at the databases
 * folder and registers the record adapters with it. setupSingletons registers each database class
 * and the key storage with the locator as lazily built shared instances. The store and the locator
 * come in as arguments, so tests can hand in their own.
 */
#include "startup.h"

#include <memory>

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
#include "models/adapters.h"
#include "utils.h"

namespace {

template <class Service>
void registerLazy(ServiceLocator& locator) {
  // The stored factory default-constructs the service with make_shared; the locator calls it on
  // the first lookup, not at registration.
  locator.registerLazySingleton<Service>([] { return std::make_shared<Service>(); });
}

}  // namespace

void initPelmDatabase(pelm::PelmImpl& store) {
  // Folders made by earlier versions may be open to every account.
  Utils::makeFoldersPrivate();
  // The folders are restricted before the store is initialised on them, and the adapters are
  // registered only after init.
  store.init(Utils::getDatabasesPath().toStdString());
  registerRecordAdapters(store);
}

// Nineteen lazy registrations: each database class and the key storage. Registration order does
// not fix construction order, since each is built only when first requested.
void setupSingletons(ServiceLocator& locator) {
  registerLazy<CityDatabase>(locator);
  registerLazy<UserAdminDatabase>(locator);
  registerLazy<AnnualTradingLevelDatabase>(locator);
  registerLazy<AccountDatabase>(locator);
  registerLazy<BuildingDatabase>(locator);
  registerLazy<CircularDatabase>(locator);
  registerLazy<ContractDatabase>(locator);
  registerLazy<ContractDocumentDatabase>(locator);
  registerLazy<CreditDatabase>(locator);
  registerLazy<FormModelDatabase>(locator);
  registerLazy<LegalDeductionDatabase>(locator);
  registerLazy<ConsumableMaterialDatabase>(locator);
  registerLazy<OfficeDatabase>(locator);
  registerLazy<PermissionDatabase>(locator);
  registerLazy<PrepaymentDatabase>(locator);
  registerLazy<UserDatabase>(locator);
  registerLazy<WageDatabase>(locator);
  registerLazy<WarrantyDatabase>(locator);
  registerLazy<CustomSecureStorage>(locator);
}
