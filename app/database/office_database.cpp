#include "database/office_database.h"

template class CustomDatabase<Office>;

OfficeDatabase::OfficeDatabase() : CustomDatabase(QStringLiteral("office")) {}
