/*
 * Builds the legal deductions' table source: the id, the year as an integer column, and the credit
 * type read through each deduction's credit member rather than from a field of its own.
 */
#include "data_table_sources/legal_deductions_source.h"

#include "r.h"

using C = Columns<LegalDeduction>;

std::vector<SourceColumn<LegalDeduction>> LegalDeductionsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::integer(t.year, &LegalDeduction::year),
          C::linkedText(t.creditType, &LegalDeduction::credit, &Credit::type)};
}

LegalDeductionsSource::LegalDeductionsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
