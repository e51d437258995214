/*
 * Declares User's six text fields for the record codec.
 */
#include "models/user.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(User, firstName, lastName, rank, personnelNumber, post, date);
