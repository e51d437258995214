/*
 * Declares the account editor: a type choice and nine further fields, four of them digit-only. The
 * type is the one field checked at submit; every other validator accepts any text, so an account
 * can be stored with nothing but its type. Rights come from the signed-in administrator's account
 * section, and the database comes from the service locator through RegisterCrudCubit.
 */
#pragma once

#include "database/account_database.h"
#include "pages/crud_views/account/account_crud_state.h"
#include "pages/crud_views/crud_cubit.h"

// Only the type is required; the national id is stored as a number.
class AccountCrudCubit : public RegisterCrudCubit<Account, AccountDatabase> {
 public:
  static constexpr auto typeValidator = &Validators::choiceRequired;
  static constexpr auto bankNameValidator = &Validators::acceptAll;
  static constexpr auto branchNameValidator = &Validators::acceptAll;
  static constexpr auto branchCodeValidator = &Validators::acceptAll;
  static constexpr auto accountNumberValidator = &Validators::acceptAll;
  static constexpr auto shebaNumberValidator = &Validators::acceptAll;
  static constexpr auto ownerValidator = &Validators::acceptAll;
  static constexpr auto nationalIdValidator = &Validators::acceptAll;
  static constexpr auto companyNameValidator = &Validators::acceptAll;
  // companyRegisterCode is the one digits field without withMaxLength, so its length has no cap
  // here, unlike the 16, 24 and 10 of the others.
  static constexpr auto companyRegisterCodeValidator = &Validators::acceptAll;

  // The field order is also the order of the texts that add and save pass: fill writes text i into
  // the member of field i, so moving a field moves its text with it.
  AccountCrudCubit()
      : RegisterCrudCubit(
            &Permission::account,
            {Field::choice("type", R::strings().accountType, &Account::type, typeValidator,
                           Account::getTypes),
             Field::text("bankName", R::strings().bank, &Account::bankName, bankNameValidator),
             Field::text("branchName", R::strings().branchName, &Account::branchName,
                         branchNameValidator),
             Field::text("branchCode", R::strings().branchCode, &Account::branchCode,
                         branchCodeValidator),
             Field::digits("accountNumber", R::strings().accountNumber, &Account::accountNumber,
                           accountNumberValidator)
                 .withMaxLength(16),
             Field::digits("shebaNumber", R::strings().shebaNumber, &Account::shebaNumber,
                           shebaNumberValidator)
                 .withMaxLength(24),
             Field::text("ownerName", R::strings().ownerName, &Account::ownerName, ownerValidator),
             Field::digits("nationalId", R::strings().nationalId, &Account::nationalId,
                           nationalIdValidator)
                 .withMaxLength(10),
             Field::text("companyName", R::strings().companyName, &Account::companyName,
                         companyNameValidator),
             Field::digits("companyRegisterCode", R::strings().companyRegisterCode,
                           &Account::companyRegisterCode, companyRegisterCodeValidator)}) {}
};
