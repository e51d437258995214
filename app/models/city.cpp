/*
 * Gives the city its one own field, name, stored at layout index 3.
 */
#include "models/city.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(City, name);
