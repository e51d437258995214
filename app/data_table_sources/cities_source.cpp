#include "data_table_sources/cities_source.h"

using C = Columns<City>;

CitiesSource::CitiesSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&City::name)}) {}
