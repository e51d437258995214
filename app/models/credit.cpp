/*
 * Declares Credit's three text fields, type, supply place and group, for the record codec.
 */
#include "models/credit.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(Credit, type, supplyPlace, group);
