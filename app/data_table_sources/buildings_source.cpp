/*
 * Declares the buildings' list columns, the id and a large name column sorted by stored text, and
 * builds the source over them.
 */
#include "data_table_sources/buildings_source.h"

#include "r.h"

using C = Columns<Building>;

std::vector<SourceColumn<Building>> BuildingsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text({t.name, ColumnWidth::large}, &Building::name)};
}

BuildingsSource::BuildingsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
