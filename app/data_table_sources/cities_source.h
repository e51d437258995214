#pragma once

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/city.h"

// The rows of the counties' list.
class CitiesSource : public CustomDataTableSource<City> {
 public:
  CitiesSource(std::shared_ptr<Items> items, ItemTap onItemTap);

  // The id, then the register's columns, each with its header and width class.
  static std::vector<SourceColumn<City>> columns();
};
