/*
 * Builds the contracts' table source: an id column, then the first, second and third type texts in
 * that order, each headed by its string from R::strings().
 */
#include "data_table_sources/contracts_source.h"

#include "r.h"

using C = Columns<Contract>;

std::vector<SourceColumn<Contract>> ContractsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text(t.firstType, &Contract::firstType),
          C::text(t.secondType, &Contract::secondType), C::text(t.thirdType, &Contract::thirdType)};
}

ContractsSource::ContractsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
