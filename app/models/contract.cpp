/*
 * Lists the contract's three type fields, stored at layout indices 3 to 5.
 */
#include "models/contract.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(Contract, firstType, secondType, thirdType);
