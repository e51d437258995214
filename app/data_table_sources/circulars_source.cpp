/*
 * Declares the circulars' list columns. Name and date are stored texts, and number is an optional
 * integer that shows "null" when missing and sorts by value.
 */
#include "data_table_sources/circulars_source.h"

#include "r.h"

using C = Columns<Circular>;

std::vector<SourceColumn<Circular>> CircularsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text(t.name, &Circular::name), C::integer(t.number, &Circular::number),
          C::text(t.date, &Circular::date)};
}

CircularsSource::CircularsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
