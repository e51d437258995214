/*
 * Declares LegalDeduction's year, credit id and six percentages for the record codec; the unstored
 * credit is left out.
 */
#include "models/legal_deduction.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(LegalDeduction, year, creditId, employerShareInsurance, contractorShareInsurance,
              valueAddedTax, goodPerformance, prepaymentDepreciationAmount, prepaymentAmount);
