#include "database/prepayment_database.h"

template class CustomDatabase<Prepayment>;

PrepaymentDatabase::PrepaymentDatabase() : CustomDatabase(QStringLiteral("prepayment")) {}
