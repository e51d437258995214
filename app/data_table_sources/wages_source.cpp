/*
 * Builds the wage activities' table source: the id, then name, unit, price and total price. Both
 * prices are text columns, shown as stored rather than as integers.
 */
#include "data_table_sources/wages_source.h"

#include "r.h"

using C = Columns<Wage>;

std::vector<SourceColumn<Wage>> WagesSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text(t.name, &Wage::name), C::text(t.unit, &Wage::unit),
          C::text(t.price, &Wage::price), C::text(t.totalPrice, &Wage::totalPrice)};
}

WagesSource::WagesSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
