#include "data_table_sources/buildings_source.h"

using C = Columns<Building>;

BuildingsSource::BuildingsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&Building::name)}) {}
