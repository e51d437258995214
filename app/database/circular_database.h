#pragma once

#include "database/abstract/custom_database.h"
#include "models/circular.h"

extern template class CustomDatabase<Circular>;

// Deleting a circular also removes its document from the "files" folder, once the store
// no longer has the circular: a failed deletion keeps both.
class CircularDatabase : public CustomDatabase<Circular> {
 public:
  CircularDatabase();

 protected:
  // A document that cannot be removed is printed and left behind: the
  // circular is gone, and the file only takes room.
  void afterDelete(const Circular& item) noexcept override;
};
