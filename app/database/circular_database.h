#pragma once

#include "database/abstract/custom_database.h"
#include "models/circular.h"

extern template class CustomDatabase<Circular>;

// Deleting a circular also removes its document from the "files" folder.
class CircularDatabase : public CustomDatabase<Circular> {
 public:
  CircularDatabase();

 protected:
  // A document that is already gone does not keep the record; one that is
  // there and cannot be removed does.
  void beforeDelete(const Circular& item) override;
};
