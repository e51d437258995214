/*
 * Instantiates CustomDatabase for legal deductions here, once, and builds the relinking database
 * on the registered box name.
 */
#include "database/legal_deduction_database.h"

#include "models/register_traits.h"

template class CustomDatabase<LegalDeduction>;

LegalDeductionDatabase::LegalDeductionDatabase()
    : RelinkingDatabase(registerBoxName<LegalDeduction>()) {}
