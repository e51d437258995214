/*
 * Lists the account's own fields; in this order they take layout indices 3 (type) to 12
 * (companyRegisterCode).
 */
#include "models/account.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(Account, type, ownerName, bankName, branchName, branchCode, accountNumber,
              shebaNumber, nationalId, companyName, companyRegisterCode);
