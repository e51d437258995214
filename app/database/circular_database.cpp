#include "database/circular_database.h"

#include "models/register_traits.h"
#include "utils.h"

template class CustomDatabase<Circular>;

CircularDatabase::CircularDatabase() : CustomDatabase(registerBoxName<Circular>()) {}

void CircularDatabase::beforeDelete(const Circular& item) {
  if (item.file && item.file->savedName)
    Utils::deleteStoredFile(*item.file->savedName);
}
