#include "database/user_database.h"

template class CustomDatabase<User>;

UserDatabase::UserDatabase() : CustomDatabase(QStringLiteral("user")) {}
