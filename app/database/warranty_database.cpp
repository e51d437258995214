#include "database/warranty_database.h"

template class CustomDatabase<Warranty>;

WarrantyDatabase::WarrantyDatabase() : CustomDatabase(QStringLiteral("warranty")) {}
