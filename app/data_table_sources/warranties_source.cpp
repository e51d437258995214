/*
 * Builds the guarantees' table source: the id and one name column, which is given the large width.
 */
#include "data_table_sources/warranties_source.h"

#include "r.h"

using C = Columns<Warranty>;

std::vector<SourceColumn<Warranty>> WarrantiesSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text({t.name, ColumnWidth::large}, &Warranty::name)};
}

WarrantiesSource::WarrantiesSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
