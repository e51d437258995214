#pragma once

#include <QStringList>

#include "models/abstract/record.h"
#include "r.h"

// The prepayment shares of a year by contract title, in whole percentages.
class Prepayment : public Record<Prepayment, 13> {
 public:
  Integer year;
  Text contractTitle;
  Integer contractTitlePercent, firstInstallmentPercent, secondInstallmentPercent,
      thirdInstallmentPercent;

  // The choices of a text field, a new list on every call.
  static QStringList getContractTitles() {
    return R::texts({&R::Strings::project, &R::Strings::consultant, &R::Strings::supervisory});
  }
};

class PrepaymentAdapter : public RecordAdapter<Prepayment> {};
