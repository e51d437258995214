#include "data_table_sources/legal_deductions_source.h"

using C = Columns<LegalDeduction>;

LegalDeductionsSource::LegalDeductionsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::integer(&LegalDeduction::year),
                             C::linkedText(&LegalDeduction::credit, &Credit::type)}) {}
