#include "database/account_database.h"

template class CustomDatabase<Account>;

AccountDatabase::AccountDatabase() : CustomDatabase(QStringLiteral("account")) {}
