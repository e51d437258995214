/*
 * Configures the legal-deduction editor's state holder: a credit-type choice, then a year and six
 * percentage fields, each with its own rule. LinkingCrudCubit builds the choice and its link, and
 * puts the choice ahead of the fields listed here. The percentages share one helper, so their
 * length limit is the same for all of them.
 */
#pragma once

#include "database/credit_database.h"
#include "database/legal_deduction_database.h"
#include "pages/crud_views/legal_deduction/legal_deduction_crud_state.h"
#include "pages/crud_views/linking_crud_cubit.h"

// A year's deductions in whole percentages, linked to the newest credit of the type chosen.
class LegalDeductionCrudCubit
    : public LinkingCrudCubit<LegalDeduction, LegalDeductionDatabase, LegalDeductionCrudState,
                              CreditDatabase, &LegalDeductionCrudState::credits,
                              &LegalDeduction::creditId, &LegalDeduction::credit, &Credit::type> {
 public:
  // The credit-type choice only requires a pick. Every other field only has to be non-empty.
  static constexpr auto creditTypeValidator = &Validators::choiceRequired;
  static constexpr auto yearValidator = &Validators::notEmpty;
  static constexpr auto employerShareInsuranceValidator = &Validators::notEmpty;
  static constexpr auto contractorShareInsuranceValidator = &Validators::notEmpty;
  static constexpr auto valueAddedTaxValidator = &Validators::notEmpty;
  static constexpr auto goodPerformanceValidator = &Validators::notEmpty;
  static constexpr auto prepaymentDepreciationAmountValidator = &Validators::notEmpty;
  static constexpr auto prepaymentAmountValidator = &Validators::notEmpty;

  // The form shows the fields in this order, after the choice. The last two percentages get a
  // label size of 13 and the others keep the default. The year takes at most four characters: a
  // four-digit year fits and a fifth character does not.
  LegalDeductionCrudCubit()
      : LinkingCrudCubit(
            &Permission::legalDeduction,
            {"creditType", R::strings().creditsType, creditTypeValidator},
            {Field::digits("year", R::strings().year, &LegalDeduction::year, yearValidator)
                 .withMaxLength(4),
             percentage("employerShareInsurance", R::strings().employerShareInsurance,
                        &LegalDeduction::employerShareInsurance, employerShareInsuranceValidator),
             percentage("contractorShareInsurance", R::strings().contractorShareInsurance,
                        &LegalDeduction::contractorShareInsurance,
                        contractorShareInsuranceValidator),
             percentage("valueAddedTax", R::strings().valueAddedTax, &LegalDeduction::valueAddedTax,
                        valueAddedTaxValidator),
             percentage("goodPerformance", R::strings().goodPerformance,
                        &LegalDeduction::goodPerformance, goodPerformanceValidator),
             percentage("prepaymentDepreciationAmount", R::strings().prepaymentDepreciationAmount,
                        &LegalDeduction::prepaymentDepreciationAmount,
                        prepaymentDepreciationAmountValidator)
                 .withLabelSize(13),
             percentage("prepaymentAmount", R::strings().prepaymentAmount,
                        &LegalDeduction::prepaymentAmount, prepaymentAmountValidator)
                 .withLabelSize(13)}) {}

 private:
  // Builds one digits field limited to two characters, so a percentage from 0 to 99 can be typed
  // and 100 cannot. Callers add a label size where the label is long.
  static Field percentage(QString name, QString label, Integer LegalDeduction::*member,
                          Validators::Rule rule) {
    return Field::digits(std::move(name), std::move(label), member, std::move(rule))
        .withMaxLength(2);
  }
};
