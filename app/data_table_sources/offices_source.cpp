#include "data_table_sources/offices_source.h"

using C = Columns<Office>;

OfficesSource::OfficesSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&Office::name), C::text(&Office::bossName),
                             C::text(&Office::rank), C::text(&Office::date)}) {}
