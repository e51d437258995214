/*
 * Hands the type registry one store adapter for each stored type, so that each box file can map
 * its type ids back to readers and writers.
 */
#include "models/adapters.h"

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
#include "models/permissions.h"
#include "models/prepayment.h"
#include "models/user.h"
#include "models/user_admin.h"
#include "models/wage.h"
#include "models/warranty.h"

namespace {

// A comma fold: creates each adapter with make_shared and registers it, one call per type, in
// left-to-right argument order.
template <class... Adapters>
void registerEach(pelm::TypeRegistryImpl& registry) {
  (registry.registerAdapter(std::make_shared<Adapters>()), ...);
}

}  // namespace

void registerRecordAdapters(pelm::TypeRegistryImpl& registry) {
  // Twenty adapters, each type listed once: seventeen record kinds, then the rights record, the
  // rights enumeration and the attached file, interleaved in this order.
  registerEach<CityAdapter, AnnualTradingLevelAdapter, AccountAdapter, BuildingAdapter,
               CircularAdapter, ContractAdapter, ContractDocumentAdapter, CreditAdapter,
               FormModelAdapter, LegalDeductionAdapter, ConsumableMaterialAdapter, OfficeAdapter,
               PermissionAdapter, PermissionsAdapter, PrepaymentAdapter, UserAdapter,
               UserAdminAdapter, WageAdapter, WarrantyAdapter, CustomFileAdapter>(registry);
}
