/*
 * Declares the staff register's state holder over User, UsersSource and UserDatabase.
 */
#pragma once

#include "data_table_sources/users_source.h"
#include "database/user_database.h"
#include "pages/list_pages/register_list_cubit.h"

class UsersCubit : public RegisterListCubit<User, UsersSource, UserDatabase> {
 public:
  UsersCubit();
};
