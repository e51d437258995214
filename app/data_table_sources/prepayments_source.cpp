#include "data_table_sources/prepayments_source.h"

using C = Columns<Prepayment>;

PrepaymentsSource::PrepaymentsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(
          std::move(items), std::move(onItemTap),
          {C::id(), C::integer(&Prepayment::year), C::text(&Prepayment::contractTitle),
           C::integer(&Prepayment::contractTitlePercent)}) {}
