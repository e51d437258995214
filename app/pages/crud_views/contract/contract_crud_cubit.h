#pragma once

#include <optional>

#include "database/contract_database.h"
#include "pages/crud_views/contract/contract_crud_state.h"
#include "pages/crud_views/crud_cubit.h"

// Three types; the third belongs to contracts held in trust only. Leaving trust hides it and
// empties it, so such a contract is stored with an empty third type; when it comes back it
// starts again from the stored record.
class ContractCrudCubit : public RegisterCrudCubit<Contract, ContractDatabase, ContractCrudState> {
 public:
  static constexpr auto firstTypeValidator = &Validators::choiceRequired;
  static constexpr auto secondTypeValidator = &Validators::choiceRequired;

  ContractCrudCubit()
      : RegisterCrudCubit(
            &Permission::contract,
            {Field::choice("firstType", R::strings().firstType, &Contract::firstType,
                           firstTypeValidator, Contract::getFirstTypes)
                 .onTextChanged([this](const QString& firstType, const CrudControllers& fields) {
                   onFirstTypeChanged(firstType, fields["thirdType"]);
                 }),
             Field::choice("secondType", R::strings().secondType, &Contract::secondType,
                           secondTypeValidator, Contract::getSecondTypes),
             Field::choice(
                 "thirdType", R::strings().thirdType, &Contract::thirdType,
                 [this](const Validators::Value& value) { return thirdTypeValidator(value); },
                 Contract::getThirdTypes)
                 .shownWhen(
                     [](const ContractCrudState& state) { return state.enableThirdType; })}) {}

  // Required only once a first type other than "پیمانی" has been reported.
  Validators::Message thirdTypeValidator(const Validators::Value& value) const {
    if (!selectedFirstType || *selectedFirstType == R::strings().contractorBased)
      return std::nullopt;
    return Validators::choiceRequired(value);
  }

  // The first type last reported by its field; none until it first reports.
  std::optional<QString> selectedFirstType;

 private:
  void onFirstTypeChanged(const QString& firstType, TextController* thirdType) {
    selectedFirstType = firstType;
    if (firstType == R::strings().inTrust) {
      emitState(state().copyWith(Status::initItemData, {}, true));
      return;
    }
    emitState(state().copyWith(Status::initItemData, {}, false));
    if (thirdType)
      thirdType->setText(QString());
  }
};
