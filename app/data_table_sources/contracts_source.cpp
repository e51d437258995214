#include "data_table_sources/contracts_source.h"

using C = Columns<Contract>;

ContractsSource::ContractsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&Contract::firstType), C::text(&Contract::secondType),
                             C::text(&Contract::thirdType)}) {}
