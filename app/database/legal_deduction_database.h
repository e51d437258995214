/*
 * Legal-deduction database, a RelinkingDatabase parameterised by CreditDatabase, the creditId
 * member and the credit member.
 */
#pragma once

#include "database/abstract/relinking_database.h"
#include "database/credit_database.h"
#include "models/legal_deduction.h"

// The extern template stops every includer from instantiating CustomDatabase<LegalDeduction>
// itself.
extern template class CustomDatabase<LegalDeduction>;

// Lists each legal deduction with its credit attached.
class LegalDeductionDatabase
    : public RelinkingDatabase<LegalDeduction, CreditDatabase, &LegalDeduction::creditId,
                               &LegalDeduction::credit> {
 public:
  LegalDeductionDatabase();
};
