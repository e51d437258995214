#pragma once

#include <QStringList>

#include "models/abstract/record.h"
#include "r.h"

// A kind of contract, by its three types.
class Contract : public Record<Contract, 5> {
 public:
  Text firstType, secondType, thirdType;

  // The choices of a text field, a new list on every call.
  static QStringList getFirstTypes() {
    return R::texts({&R::Strings::contractorBased, &R::Strings::inTrust});
  }
  static QStringList getSecondTypes() {
    return R::texts({&R::Strings::lumpSum, &R::Strings::priceList, &R::Strings::contractual,
                     &R::Strings::invoiced});
  }
  static QStringList getThirdTypes() {
    return R::texts({&R::Strings::materials, &R::Strings::wageBased});
  }
};

class ContractAdapter : public RecordAdapter<Contract> {};
