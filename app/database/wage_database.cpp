#include "database/wage_database.h"

template class CustomDatabase<Wage>;

WageDatabase::WageDatabase() : CustomDatabase(QStringLiteral("wage")) {}
