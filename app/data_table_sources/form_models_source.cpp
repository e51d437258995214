/*
 * Builds the forms' table source: the id, then the name and usage texts, each headed by its string
 * from R::strings().
 */
#include "data_table_sources/form_models_source.h"

#include "r.h"

using C = Columns<FormModel>;

std::vector<SourceColumn<FormModel>> FormModelsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text(t.name, &FormModel::name), C::text(t.usage, &FormModel::usage)};
}

FormModelsSource::FormModelsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
