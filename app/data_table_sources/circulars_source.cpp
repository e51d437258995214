#include "data_table_sources/circulars_source.h"

using C = Columns<Circular>;

CircularsSource::CircularsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&Circular::name), C::integer(&Circular::number),
                             C::text(&Circular::date)}) {}
