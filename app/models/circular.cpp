/*
 * Lists the circular's five own fields; file, the last, takes layout index 7.
 */
#include "models/circular.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(Circular, name, number, issuanceAuthority, date, file);
