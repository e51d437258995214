/*
 * Declares UserAdmin's names, rights, sign-in flags, username and password for the record codec.
 */
#include "models/user_admin.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(UserAdmin, firstName, lastName, permission, loggedIn, isAdmin, username, password);
