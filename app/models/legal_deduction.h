#pragma once

#include "models/abstract/record.h"
#include "models/credit.h"

// The legal deductions of a year's projects under one credit, in whole percentages.
class LegalDeduction : public Record<LegalDeduction, 9> {
 public:
  Integer year, creditId;
  // The credit of creditId, filled in by the database; never stored.
  std::shared_ptr<Credit> credit;
  Integer employerShareInsurance, contractorShareInsurance, valueAddedTax, goodPerformance,
      prepaymentDepreciationAmount, prepaymentAmount;
};

class LegalDeductionAdapter : public RecordAdapter<LegalDeduction> {};
