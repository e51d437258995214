#include "data_table_sources/credits_source.h"

using C = Columns<Credit>;

CreditsSource::CreditsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&Credit::type), C::text(&Credit::supplyPlace),
                             C::text(&Credit::group)}) {}
