/*
 * Gives the building its one own field, name, stored at layout index 3.
 */
#include "models/building.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(Building, name);
