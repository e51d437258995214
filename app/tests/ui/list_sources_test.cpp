/*
 * Checks that each of the seventeen list pages declares the expected column headers and that its
 * data source gives one cell per header, then pins how sources render unset fields, linked
 * records, numeric-looking text and hidden fields. The helpers build a source over a shared vector
 * of bare records, so each test sets only the fields it cares about. The sources read those same
 * record objects, so a record changed after its source is built shows up in the next getRow, and
 * the linked-record test relies on this.
 */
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
#include "pages/list_pages/accounts/accounts_page.h"
#include "pages/list_pages/annual_trading_levels/annual_trading_levels_page.h"
#include "pages/list_pages/buildings/buildings_page.h"
#include "pages/list_pages/circulars/circulars_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/consumable_materials/consumable_materials_page.h"
#include "pages/list_pages/contract_documents/contract_documents_page.h"
#include "pages/list_pages/contracts/contracts_page.h"
#include "pages/list_pages/credits/credits_page.h"
#include "pages/list_pages/form_models/form_models_page.h"
#include "pages/list_pages/legal_deductions/legal_deductions_page.h"
#include "pages/list_pages/offices/offices_page.h"
#include "pages/list_pages/prepayments/prepayments_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "pages/list_pages/users/users_page.h"
#include "pages/list_pages/wages/wages_page.h"
#include "pages/list_pages/warranties/warranties_page.h"
#include "r.h"

namespace {

// The source of kind S over the given records, with no row callback.
template <typename S, typename T>
std::unique_ptr<S> sourceOf(std::vector<std::shared_ptr<T>> records) {
  // The records are moved into a freshly made shared vector, so the caller's vector (taken by
  // value) is left empty, while the record objects themselves stay shared with the test.
  return std::make_unique<S>(std::make_shared<std::vector<std::shared_ptr<T>>>(std::move(records)),
                             nullptr);
}

// Only the id is set, and every other field keeps T's default. The tests below rely on this to see
// what an unset field renders as.
template <typename T>
std::shared_ptr<T> record(qint64 id) {
  auto r = std::make_shared<T>();
  r->id = id;
  return r;
}

// The headers of the page's table, and the cells of one of its rows.
template <typename Page>
std::pair<QStringList, QStringList> headersAndCells() {
  using Kind = typename Page::Kind;
  QStringList headers;
  for (const TableColumn& column : Page::tableColumns()) {
    headers << column.header;
  }
  // A single record with id 1 is enough, because only the number of cells is compared here, not
  // their values.
  auto source = sourceOf<typename Page::Source, Kind>({record<Kind>(1)});
  return {headers, source->getRow(0).cells};
}

}  // namespace

// Every list's header has its cell: the page's headers and the source's cells come in one
// declaration, the id first.
TEST(RegisterSourcesTest, EveryHeaderOfTheSeventeenListsHasItsCell) {
  using S = R::Strings;
  // Each case holds the list's name, used only in failure messages, what the page and source
  // actually produce, and the header texts expected in order.
  const struct {
    const char* list;
    std::pair<QStringList, QStringList> shown;
    QStringList headers;
  } cases[] = {
      {"accounts", headersAndCells<AccountsPage>(),
       R::texts({&S::id, &S::type, &S::bank, &S::accountNumber})},
      {"annual_trading_levels", headersAndCells<AnnualTradingLevelsPage>(),
       R::texts({&S::id, &S::year, &S::level, &S::amountMillionRials})},
      {"buildings", headersAndCells<BuildingsPage>(), R::texts({&S::id, &S::name})},
      {"circulars", headersAndCells<CircularsPage>(),
       R::texts({&S::id, &S::name, &S::number, &S::date})},
      {"cities", headersAndCells<CitiesPage>(), R::texts({&S::id, &S::name})},
      {"consumable_materials", headersAndCells<ConsumableMaterialsPage>(),
       R::texts({&S::id, &S::name, &S::unit, &S::rank, &S::totalPrice})},
      {"contract_documents", headersAndCells<ContractDocumentsPage>(),
       R::texts({&S::id, &S::name, &S::type})},
      {"contracts", headersAndCells<ContractsPage>(),
       R::texts({&S::id, &S::firstType, &S::secondType, &S::thirdType})},
      {"credits", headersAndCells<CreditsPage>(),
       R::texts({&S::id, &S::type, &S::supplyPlace, &S::group})},
      {"form_models", headersAndCells<FormModelsPage>(), R::texts({&S::id, &S::name, &S::usage})},
      {"legal_deductions", headersAndCells<LegalDeductionsPage>(),
       R::texts({&S::id, &S::year, &S::creditType})},
      {"offices", headersAndCells<OfficesPage>(),
       R::texts({&S::id, &S::name, &S::bossName, &S::rank, &S::date})},
      {"prepayments", headersAndCells<PrepaymentsPage>(),
       R::texts({&S::id, &S::year, &S::contractTitle, &S::percentAmount})},
      {"user_admins", headersAndCells<UserAdminsPage>(),
       R::texts({&S::id, &S::firstName, &S::lastName, &S::username})},
      {"users", headersAndCells<UsersPage>(),
       R::texts({&S::id, &S::firstName, &S::lastName, &S::rank, &S::personnelNumber})},
      {"wages", headersAndCells<WagesPage>(),
       R::texts({&S::id, &S::name, &S::unit, &S::price, &S::totalPrice})},
      {"warranties", headersAndCells<WarrantiesPage>(), R::texts({&S::id, &S::name})},
  };
  // The headers must match exactly and in order. A source whose row has a column more or less than
  // its page's headers fails the size check even when the headers are right.
  for (const auto& c : cases) {
    const auto& [headers, cells] = c.shown;
    EXPECT_EQ(headers, c.headers) << c.list;
    EXPECT_EQ(cells.size(), headers.size()) << c.list;
  }
}

// Unset fields render as either an empty string or the text "null", depending on the column. For
// example, an account without a bank gives "", and a circular without a number gives "null". A
// change to any column's fallback breaks one of these rows.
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

// A document linked to a contract shows that contract's firstType in column 2.
TEST(RegisterSourcesTest, LinkedRecordsShowTheirTypeOrNothing) {
  auto linked = record<ContractDocument>(1);
  linked->contract = record<Contract>(9);
  linked->contract->firstType = "پیمانی";
  // The orphan has only contractId 7 and no linked record, so it shows "" and its sort key is
  // empty (monostate). The id alone is not resolved to a contract.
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
  // The credit is attached after the source was built, and the next getRow shows it, because rows
  // are formatted at call time from the shared record.
  deduction->credit = record<Credit>(5);
  deduction->credit->type = "عمرانی";
  EXPECT_EQ(deductions->getRow(0).cells[2], "عمرانی");
}

// The same four strings serve as both year and price. " 999 " gives the integer key 999, so
// surrounding spaces are trimmed before parsing, while "x" stays a text key.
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
  // Level is unset, so its key is the text "null", matching the displayed cell.
  EXPECT_EQ(source->getField(*levels[0], 2), SortKey(QString("null")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(source->getField(*levels[0], 4)));
  // Sorting ascending by year gives 20, 999, 1000, x. Numbers compare by value, not as text (where
  // "1000" would sort before "20"), and the text key goes after all of them.
  source->onSort(1, true);
  QStringList years;
  for (const auto& level : source->items()) {
    years << *level->year;
  }
  EXPECT_EQ(years, QStringList({"20", " 999 ", "1000", "x"}));
  // Sorting descending by column 3, whose key is the price, puts the text "x" first, the reverse
  // of the ascending order of numbers first.
  source->onSort(3, false);
  EXPECT_EQ(*source->items().front()->price, "x");
}

TEST(RegisterSourcesTest, PrepaymentsSortByPercentage) {
  std::vector<std::shared_ptr<Prepayment>> prepayments;
  // Each id equals its percent, so the input order 25, 5, 15 is neither ascending by id nor by
  // percent.
  for (qint64 percent : {25, 5, 15}) {
    auto p = record<Prepayment>(percent);
    p->contractTitlePercent = percent;
    prepayments.push_back(p);
  }
  auto source = sourceOf<PrepaymentsSource>(prepayments);
  // Sorting column 3 ascending orders by contractTitlePercent: 5, 15, 25, so row 0 shows "5" and
  // row 2 shows "25".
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
  // The row has only four cells, and none of them is the password.
  EXPECT_EQ(source->getRow(0).cells, QStringList({"1", "علی", "رضایی", "ali"}));
  // Column indices 0 to 7 go past the four shown columns, so the check also covers whatever
  // getField returns beyond the visible ones, and none of those keys may yield the password.
  for (int column = 0; column < 8; ++column) {
    EXPECT_NE(sortKeyText(source->getField(*admin, column)), "secret-password");
  }
}
