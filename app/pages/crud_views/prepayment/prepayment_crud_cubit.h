/*
 * Configures the prepayment editor, whose three installment fields show or hide with the chosen
 * contract title. A change of the title emits an initItemData state that carries the new
 * installmentsEnable flag. CrudView rebuilds on that status, and each installment field's
 * shownWhen reads the flag. The year, title percent and installment fields differ only in their
 * length limits.
 */
#pragma once

#include "database/prepayment_database.h"
#include "pages/crud_views/crud_cubit.h"
#include "pages/crud_views/prepayment/prepayment_crud_state.h"

// Whole percentages of a year's prepayment by contract title; a project's prepayment is paid
// in three installments. The title may be left unchosen. An installment is stored from what
// its field last held, shown or not, and is missing when its field never appeared.
class PrepaymentCrudCubit
    : public RegisterCrudCubit<Prepayment, PrepaymentDatabase, PrepaymentCrudState> {
 public:
  // Every field only has to be non-empty. The title's options come from
  // Prepayment::getContractTitles.
  static constexpr auto yearValidator = &Validators::notEmpty;
  static constexpr auto contractTitleValidator = &Validators::notEmpty;
  static constexpr auto contractTitlePercentValidator = &Validators::notEmpty;
  static constexpr auto firstInstallmentPercentValidator = &Validators::notEmpty;
  static constexpr auto secondInstallmentPercentValidator = &Validators::notEmpty;
  static constexpr auto thirdInstallmentPercentValidator = &Validators::notEmpty;

  // The title percent takes three characters so 100 fits, unlike the two-character installments.
  PrepaymentCrudCubit()
      : RegisterCrudCubit(
            &Permission::prepayment,
            {Field::digits("year", R::strings().year, &Prepayment::year, yearValidator)
                 .withMaxLength(4),
             Field::choice("contractTitle", R::strings().contractTitle, &Prepayment::contractTitle,
                           contractTitleValidator, Prepayment::getContractTitles)
                 .onTextChanged([this](const QString& title, const CrudControllers&) {
                   // Re-emits the current state with no other changes and sets the flag only for
                   // the project title. Picking that title shows the three installments and
                   // picking another hides them. A field that comes back starts again from its
                   // initial value.
                   emitState(
                       state().copyWith(Status::initItemData, {}, title == R::strings().project));
                 }),
             Field::digits("contractTitlePercent", R::strings().percentAmount,
                           &Prepayment::contractTitlePercent, contractTitlePercentValidator)
                 .withMaxLength(3),
             installment("firstInstallmentPercent", R::strings().firstInstallmentPercent,
                         &Prepayment::firstInstallmentPercent, firstInstallmentPercentValidator),
             installment("secondInstallmentPercent", R::strings().secondInstallmentPercent,
                         &Prepayment::secondInstallmentPercent, secondInstallmentPercentValidator),
             installment("thirdInstallmentPercent", R::strings().thirdInstallmentPercent,
                         &Prepayment::thirdInstallmentPercent, thirdInstallmentPercentValidator)}) {
  }

 private:
  // Builds a two-character digits field with label size 13, shown only while
  // state.installmentsEnable is true.
  static Field installment(QString name, QString label, Integer Prepayment::*member,
                           Validators::Rule rule) {
    return Field::digits(std::move(name), std::move(label), member, std::move(rule))
        .withMaxLength(2)
        .withLabelSize(13)
        .shownWhen([](const PrepaymentCrudState& state) { return state.installmentsEnable; });
  }
};
