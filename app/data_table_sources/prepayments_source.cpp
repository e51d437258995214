/*
 * Builds the prepayment percentages' table source: the id, then the year and the percent as
 * integer columns, with the contract title between them as text.
 */
#include "data_table_sources/prepayments_source.h"

#include "r.h"

using C = Columns<Prepayment>;

std::vector<SourceColumn<Prepayment>> PrepaymentsSource::columns() {
  const R::Strings& t = R::strings();
  // Only the contract title passes a header with ColumnWidth::large; the other columns pass the
  // bare header string.
  return {C::id(), C::integer(t.year, &Prepayment::year),
          C::text({t.contractTitle, ColumnWidth::large}, &Prepayment::contractTitle),
          C::integer(t.percentAmount, &Prepayment::contractTitlePercent)};
}

PrepaymentsSource::PrepaymentsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
