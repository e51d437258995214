/*
 * Instantiates CustomDatabase for users here, once, and names its box through registerBoxName.
 */
#include "database/user_database.h"

#include "models/register_traits.h"

template class CustomDatabase<User>;

UserDatabase::UserDatabase() : CustomDatabase(registerBoxName<User>()) {}
