/*
 * Builds the credits' table source from an id column and the type, supply place and group texts,
 * each headed by its matching string from R::strings().
 */
#include "data_table_sources/credits_source.h"

#include "r.h"

using C = Columns<Credit>;

std::vector<SourceColumn<Credit>> CreditsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text(t.type, &Credit::type), C::text(t.supplyPlace, &Credit::supplyPlace),
          C::text(t.group, &Credit::group)};
}

CreditsSource::CreditsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
