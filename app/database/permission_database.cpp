/*
 * Instantiates CustomDatabase for rights records here, once, under a fixed box name.
 */
#include "database/permission_database.h"

template class CustomDatabase<Permission>;

// The box name is a literal here, not taken from registerBoxName as in the other databases.
PermissionDatabase::PermissionDatabase() : CustomDatabase(QStringLiteral("permission")) {}
