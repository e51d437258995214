#pragma once

#include <QStringList>

#include "models/abstract/record.h"
#include "r.h"

// A bank account of a person or a company.
class Account : public Record<Account, 0> {
 public:
  Text type, ownerName, bankName, branchName, branchCode, accountNumber, shebaNumber;
  Integer nationalId;
  Text companyName, companyRegisterCode;

  // The choices of a text field, a new list on every call.
  static QStringList getTypes() {
    return R::texts({&R::Strings::naturalPerson, &R::Strings::legalPerson, &R::Strings::kavira});
  }
};

class AccountAdapter : public RecordAdapter<Account> {};
