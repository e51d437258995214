/*
 * Declares the list's columns, the id and a large name column sorted by stored text, and builds
 * the source over them.
 */
#include "data_table_sources/cities_source.h"

#include "r.h"

using C = Columns<City>;

std::vector<SourceColumn<City>> CitiesSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text({t.name, ColumnWidth::large}, &City::name)};
}

CitiesSource::CitiesSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
