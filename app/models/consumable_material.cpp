/*
 * Lists the material's four own fields, stored at layout indices 3 to 6.
 */
#include "models/consumable_material.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(ConsumableMaterial, name, unit, rank, totalPrice);
