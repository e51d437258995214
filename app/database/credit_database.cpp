#include "database/credit_database.h"

template class CustomDatabase<Credit>;

CreditDatabase::CreditDatabase() : CustomDatabase(QStringLiteral("credit")) {}
