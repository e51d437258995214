#include "data_table_sources/warranties_source.h"

using C = Columns<Warranty>;

WarrantiesSource::WarrantiesSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&Warranty::name)}) {}
