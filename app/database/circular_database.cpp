/*
 * Instantiates the circulars' database. After the store deletes a circular, it removes the
 * circular's saved document; a circular with no file or no saved name skips that step.
 */
#include "database/circular_database.h"

#include <QDebug>
#include <exception>

#include "models/register_traits.h"
#include "utils.h"

template class CustomDatabase<Circular>;

CircularDatabase::CircularDatabase() : CustomDatabase(registerBoxName<Circular>()) {}

void CircularDatabase::afterDelete(const Circular& item) noexcept {
  if (!item.file || !item.file->savedName)
    return;
  // Caught here because afterDelete is noexcept, and an exception escaping it would end the
  // program.
  try {
    Utils::deleteStoredFile(*item.file->savedName);
  } catch (const std::exception& error) {
    qWarning().noquote() << "Cannot remove the deleted circular's document:" << error.what();
  }
}
