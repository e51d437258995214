#include <gtest/gtest.h>

#include "data_table_sources/accounts_source.h"
#include "data_table_sources/annual_trading_levels_source.h"
#include "data_table_sources/buildings_source.h"
#include "data_table_sources/circulars_source.h"
#include "data_table_sources/cities_source.h"
#include "data_table_sources/consumable_materials_source.h"
#include "data_table_sources/contract_documents_source.h"
#include "data_table_sources/contracts_source.h"
#include "data_table_sources/credits_source.h"
#include "data_table_sources/form_models_source.h"
#include "data_table_sources/legal_deductions_source.h"
#include "data_table_sources/offices_source.h"
#include "data_table_sources/prepayments_source.h"
#include "data_table_sources/user_admins_source.h"
#include "data_table_sources/users_source.h"
#include "data_table_sources/wages_source.h"
#include "data_table_sources/warranties_source.h"

namespace {

// The source of kind S over the given records, with no row callback.
template <typename S, typename T>
std::unique_ptr<S> sourceOf(std::vector<std::shared_ptr<T>> records) {
  return std::make_unique<S>(std::make_shared<std::vector<std::shared_ptr<T>>>(std::move(records)),
                             nullptr);
}

template <typename T>
std::shared_ptr<T> record(qint64 id) {
  auto r = std::make_shared<T>();
  r->id = id;
  return r;
}

template <typename S, typename T>
int columnCountOf() {
  return sourceOf<S, T>({record<T>(1)})->columnCount();
}

}  // namespace

TEST(RegisterSourcesTest, ColumnCounts) {
  EXPECT_EQ((columnCountOf<BuildingsSource, Building>()), 2);
  EXPECT_EQ((columnCountOf<CitiesSource, City>()), 2);
  EXPECT_EQ((columnCountOf<WarrantiesSource, Warranty>()), 2);
  EXPECT_EQ((columnCountOf<ContractDocumentsSource, ContractDocument>()), 3);
  EXPECT_EQ((columnCountOf<FormModelsSource, FormModel>()), 3);
  EXPECT_EQ((columnCountOf<LegalDeductionsSource, LegalDeduction>()), 3);
  EXPECT_EQ((columnCountOf<AccountsSource, Account>()), 4);
  EXPECT_EQ((columnCountOf<AnnualTradingLevelsSource, AnnualTradingLevel>()), 4);
  EXPECT_EQ((columnCountOf<CircularsSource, Circular>()), 4);
  EXPECT_EQ((columnCountOf<ContractsSource, Contract>()), 4);
  EXPECT_EQ((columnCountOf<CreditsSource, Credit>()), 4);
  EXPECT_EQ((columnCountOf<PrepaymentsSource, Prepayment>()), 4);
  EXPECT_EQ((columnCountOf<UserAdminsSource, UserAdmin>()), 4);
  EXPECT_EQ((columnCountOf<ConsumableMaterialsSource, ConsumableMaterial>()), 5);
  EXPECT_EQ((columnCountOf<OfficesSource, Office>()), 5);
  EXPECT_EQ((columnCountOf<UsersSource, User>()), 5);
  EXPECT_EQ((columnCountOf<WagesSource, Wage>()), 5);
}

TEST(RegisterSourcesTest, MissingValuesShowAsEmptyOrNull) {
  auto account = record<Account>(1);
  account->type = "حقیقی";
  account->accountNumber = "123";
  EXPECT_EQ(sourceOf<AccountsSource>(std::vector{account})->getRow(0).cells,
            QStringList({"1", "حقیقی", "", "123"}));

  auto circular = record<Circular>(2);
  circular->name = "n";
  EXPECT_EQ(sourceOf<CircularsSource>(std::vector{circular})->getRow(0).cells,
            QStringList({"2", "n", "null", ""}));

  auto prepayment = record<Prepayment>(3);
  prepayment->year = 1402;
  EXPECT_EQ(sourceOf<PrepaymentsSource>(std::vector{prepayment})->getRow(0).cells,
            QStringList({"3", "1402", "", "null"}));

  auto level = record<AnnualTradingLevel>(4);
  EXPECT_EQ(sourceOf<AnnualTradingLevelsSource>(std::vector{level})->getRow(0).cells,
            QStringList({"4", "null", "", ""}));
}

TEST(RegisterSourcesTest, LinkedRecordsShowTheirTypeOrNothing) {
  auto linked = record<ContractDocument>(1);
  linked->contract = record<Contract>(9);
  linked->contract->firstType = "پیمانی";
  auto orphan = record<ContractDocument>(2);
  orphan->contractId = 7;
  auto documents = sourceOf<ContractDocumentsSource>(std::vector{linked, orphan});
  EXPECT_EQ(documents->getRow(0).cells[2], "پیمانی");
  EXPECT_EQ(documents->getRow(1).cells[2], "");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(documents->getField(*orphan, 2)));

  auto deduction = record<LegalDeduction>(3);
  deduction->year = 1401;
  auto deductions = sourceOf<LegalDeductionsSource>(std::vector{deduction});
  EXPECT_EQ(deductions->getRow(0).cells, QStringList({"3", "1401", ""}));
  deduction->credit = record<Credit>(5);
  deduction->credit->type = "عمرانی";
  EXPECT_EQ(deductions->getRow(0).cells[2], "عمرانی");
}

TEST(RegisterSourcesTest, AnnualTradingLevelsSortYearsAndPricesByValue) {
  std::vector<std::shared_ptr<AnnualTradingLevel>> levels;
  for (const char* year : {"1000", " 999 ", "x", "20"}) {
    auto level = record<AnnualTradingLevel>(levels.size() + 1);
    level->year = QString(year);
    level->price = QString(year);
    levels.push_back(level);
  }
  auto source = sourceOf<AnnualTradingLevelsSource>(levels);
  EXPECT_EQ(source->getField(*levels[1], 1), SortKey(qint64(999)));
  EXPECT_EQ(source->getField(*levels[2], 1), SortKey(QString("x")));
  EXPECT_EQ(source->getField(*levels[0], 2), SortKey(QString("null")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(source->getField(*levels[0], 4)));
  source->onSort(1, true);
  QStringList years;
  for (const auto& level : source->items()) {
    years << *level->year;
  }
  EXPECT_EQ(years, QStringList({"20", " 999 ", "1000", "x"}));
  source->onSort(3, false);
  EXPECT_EQ(*source->items().front()->price, "x");
}

TEST(RegisterSourcesTest, PrepaymentsSortByPercentage) {
  std::vector<std::shared_ptr<Prepayment>> prepayments;
  for (qint64 percent : {25, 5, 15}) {
    auto p = record<Prepayment>(percent);
    p->contractTitlePercent = percent;
    prepayments.push_back(p);
  }
  auto source = sourceOf<PrepaymentsSource>(prepayments);
  source->onSort(3, true);
  EXPECT_EQ(source->getRow(0).cells[3], "5");
  EXPECT_EQ(source->getRow(2).cells[3], "25");
}

TEST(RegisterSourcesTest, AdministratorsShowNoPassword) {
  auto admin = record<UserAdmin>(1);
  admin->firstName = "علی";
  admin->lastName = "رضایی";
  admin->username = "ali";
  admin->password = "secret-password";
  auto source = sourceOf<UserAdminsSource>(std::vector{admin});
  EXPECT_EQ(source->getRow(0).cells, QStringList({"1", "علی", "رضایی", "ali"}));
  for (int column = 0; column < 8; ++column) {
    EXPECT_NE(sortKeyText(source->getField(*admin, column)), "secret-password");
  }
}
