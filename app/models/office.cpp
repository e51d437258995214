/*
 * Declares Office's name, boss name, rank and date for the record codec.
 */
#include "models/office.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(Office, name, bossName, rank, date);
