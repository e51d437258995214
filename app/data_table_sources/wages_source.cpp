#include "data_table_sources/wages_source.h"

using C = Columns<Wage>;

WagesSource::WagesSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&Wage::name), C::text(&Wage::unit),
                             C::text(&Wage::price), C::text(&Wage::totalPrice)}) {}
