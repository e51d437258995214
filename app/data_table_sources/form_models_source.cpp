#include "data_table_sources/form_models_source.h"

using C = Columns<FormModel>;

FormModelsSource::FormModelsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap),
                            {C::id(), C::text(&FormModel::name), C::text(&FormModel::usage)}) {}
