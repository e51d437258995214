/*
 * Declares Prepayment's year, contract title and four percentages for the record codec.
 */
#include "models/prepayment.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(Prepayment, year, contractTitle, contractTitlePercent, firstInstallmentPercent,
              secondInstallmentPercent, thirdInstallmentPercent);
