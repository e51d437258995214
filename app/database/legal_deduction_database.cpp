#include "database/legal_deduction_database.h"

template class CustomDatabase<LegalDeduction>;

LegalDeductionDatabase::LegalDeductionDatabase()
    : RelinkingDatabase(QStringLiteral("legal_deduction")) {}
