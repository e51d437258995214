/*
 * Builds the deputy offices' table source: the id, then name, boss name, rank and date, all as
 * text columns, so the date shows as its stored text.
 */
#include "data_table_sources/offices_source.h"

#include "r.h"

using C = Columns<Office>;

std::vector<SourceColumn<Office>> OfficesSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text(t.name, &Office::name), C::text(t.bossName, &Office::bossName),
          C::text(t.rank, &Office::rank), C::text(t.date, &Office::date)};
}

OfficesSource::OfficesSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
