#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/form_model.h"

// The rows of the forms' list.
class FormModelsSource : public CustomDataTableSource<FormModel> {
 public:
  FormModelsSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<FormModel>> columns();
};
