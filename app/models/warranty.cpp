/*
 * Declares Warranty's single name field for the record codec.
 */
#include "models/warranty.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(Warranty, name);
