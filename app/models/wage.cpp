/*
 * Declares Wage's name, unit, price and total price for the record codec.
 */
#include "models/wage.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(Wage, name, unit, price, totalPrice);
