/*
 * Drives the list pages of several registers through ListTestWindow over the boxes DatabaseTest
 * keeps: load order and header sorting, select mode and deletion once the dialog answers yes, a
 * selection spread over two table pages, column widths, the warning toast when deletion, opening
 * or closing a box fails, permission maps, the administrators' list, search rules per cubit, and
 * screenshots. RegisterPageTest signs in a non-admin UserAdmin through ServiceLocator in SetUp and
 * tears the window down before the database fixture. Records are stored through add, which stamps
 * createdAt, the field the lists' newest-first order follows. Pages are reopened through open, and
 * the table and model are fetched again after select mode.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "list_test_window.h"
#include "pages/list_pages/accounts/accounts_page.h"
#include "pages/list_pages/annual_trading_levels/annual_trading_levels_page.h"
#include "pages/list_pages/circulars/circulars_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/contract_documents/contract_documents_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "pages/list_pages/wages/wages_page.h"
#include "platform/toast_overlay.h"
#include "r.h"
#include "tests/core/database_fixture.h"
#include "wait.h"
#include "widgets/access_denied_view.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/info_dialog.h"
#include "widgets/paginated_table.h"

// The registers' pages over real box files in a throwaway folder.
namespace {

// Lists each item's id in order, with -1 for an item that has none.
template <typename T>
QList<qint64> ids(const std::vector<std::shared_ptr<T>>& items) {
  QList<qint64> out;
  for (const auto& item : items) {
    out << item->id.value_or(-1);
  }
  return out;
}

class RegisterPageTest : public DatabaseTest {
 protected:
  // The database fixture is set up before the window so the pages it opens find their boxes, and
  // every test starts signed in as a non-admin.
  void SetUp() override {
    DatabaseTest::SetUp();
    ui_ = std::make_unique<ListTestWindow>();
    signIn(false);
  }

  // Destroys the window and its pages before the database fixture goes down.
  void TearDown() override {
    ui_.reset();
    DatabaseTest::TearDown();
  }

  // Any earlier UserAdmin is unregistered first, so each call replaces the signed-in
  // administrator. The returned pointer is the registered object itself, so a test can change its
  // permissions after signing in, as the rights test does.
  std::shared_ptr<UserAdmin> signIn(bool isAdmin) {
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<UserAdmin>()) {
      locator.unregister<UserAdmin>();
    }
    auto admin = std::make_shared<UserAdmin>();
    admin->isAdmin = isAdmin;
    locator.registerSingleton<UserAdmin>(admin);
    return admin;
  }

  template <typename Page>
  Page* open() {
    return ui_->open<Page>();
  }

  template <typename Db, typename T>
  std::shared_ptr<T> add(std::shared_ptr<T> item, const QString& createdAt) {
    item->createdAt = createdAt;
    db<Db>()->add(item);
    return item;
  }

  std::shared_ptr<City> addCity(const QString& name, const QString& createdAt) {
    auto city = std::make_shared<City>();
    city->name = name;
    return add<CityDatabase>(city, createdAt);
  }

  static CustomElevatedIconButton* button(QWidget* page, const QString& label) {
    return ListTestWindow::button(page, label);
  }

  QString toastText() const { return ui_->toastText(); }

  std::unique_ptr<ListTestWindow> ui_;
};

}  // namespace

// Created in January, March and February, so newest first puts the March city at row 0; column 1
// is the name, after the id.
TEST_F(RegisterPageTest, LoadsNewestFirstAndDeletesAfterYes) {
  addCity("آمل", "2024-01-01 10:00:00.000");
  addCity("بابل", "2024-03-01 10:00:00.000");
  addCity("اراک", "2024-02-01 10:00:00.000");
  auto* page = open<CitiesPage>();
  auto* model = page->listTemplate()->table()->view()->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->index(0, 1).data().toString(), "بابل");

  // A click on the name header sorts ascending by the Persian first-letter rule, giving آمل, اراک,
  // بابل.
  emit page->listTemplate()->table()->view()->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(model->index(0, 1).data().toString(), "آمل");
  EXPECT_EQ(model->index(1, 1).data().toString(), "اراک");
  EXPECT_EQ(model->index(2, 1).data().toString(), "بابل");

  // Entering select mode adds the check-box column and gives the table a new model, so the model
  // is fetched again.
  button(page, R::strings().selectSeveral)->click();
  model = page->listTemplate()->table()->view()->model();
  // Checks row 1, which after the sort is اراک.
  model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
  InfoDialog::setNextAnswer(InfoDialog::Answer::yes);
  button(page, R::strings().deleteText)->click();
  // Deletion finishes later and the page reloads its list, so this polls for a live list template
  // holding two rows.
  QTRY_VERIFY(page->listTemplate() && page->listTemplate()->table()->source()->rowCount() == 2);
  EXPECT_FALSE(page->deleteDialog());
  QStringList stored;
  for (const auto& city : db<CityDatabase>()->getAll()) {
    stored << *city->name;
  }
  // Only the two unchecked cities remain stored.
  EXPECT_EQ(stored, QStringList({"بابل", "آمل"}));
}

// Rows chosen on two table pages go together, and stay gone when the list is opened again.
TEST_F(RegisterPageTest, SelectionOnTwoTablePagesIsDeletedTogether) {
  // Fifteen cities dated on days 01 to 15; arg(i, 2, 10, '0') pads the day to two digits so the
  // dates order as text.
  for (int i = 1; i <= 15; ++i)
    addCity(QStringLiteral("شهر %1").arg(i),
            QStringLiteral("2024-01-%1 10:00:00.000").arg(i, 2, 10, QChar('0')));
  auto* page = open<CitiesPage>();
  PaginatedTable* table = page->listTemplate()->table();
  button(page, R::strings().selectSeveral)->click();
  // Fetched again because select mode may give the page a new table.
  table = page->listTemplate()->table();
  auto* model = table->view()->model();
  // In select mode the check boxes come first, then the id.
  EXPECT_EQ(model->index(0, 1).data().toString(), "15");
  model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
  table->nextPage();
  ASSERT_EQ(table->firstRowIndex(), 10);
  model = table->view()->model();
  // The second page starts at row 10 and lists ids 5 down to 1, so its third row is id 3.
  EXPECT_EQ(model->index(2, 1).data().toString(), "3");
  model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole);

  InfoDialog::setNextAnswer(InfoDialog::Answer::yes);
  button(page, R::strings().deleteText)->click();
  ASSERT_TRUE(eventually([&] {
    return page->listTemplate() && page->listTemplate()->table()->source()->rowCount() == 13;
  }));
  // A successful deletion leaves no toast.
  EXPECT_EQ(toastText(), QString());

  auto* again = open<CitiesPage>();
  QStringList listed;
  // Twenty per page brings all 13 rows onto one page; this page is not in select mode, so column 0
  // is the id.
  again->listTemplate()->table()->setRowsPerPage(20);
  auto* reopened = again->listTemplate()->table()->view()->model();
  for (int row = 0; row < reopened->rowCount(); ++row)
    listed << reopened->index(row, 0).data().toString();
  EXPECT_EQ(listed.size(), 13);
  EXPECT_FALSE(listed.contains("15"));
  EXPECT_FALSE(listed.contains("3"));
  EXPECT_TRUE(listed.contains("14"));
}

// The columns' widths from the right-hand end: they fill the table's width, each by its
// width class, whatever brought the table on screen.
TEST_F(RegisterPageTest, ColumnsFillTheTableByTheirWidthClassesEveryTime) {
  // One account, so every table state below has a row to lay out.
  auto account = std::make_shared<Account>();
  account->bankName = "ملت";
  add<AccountDatabase>(account, "1");
  auto* page = open<AccountsPage>();
  // ASSERT inside the lambda only returns from the lambda. The section widths must add up to the
  // viewport's width, which must be close to the table's minimum width or wider.
  const auto expectFilled = [&](const char* when) {
    ASSERT_TRUE(page->listTemplate()) << when;
    QTableView* view = page->listTemplate()->table()->view();
    QApplication::processEvents();
    auto* header = view->horizontalHeader();
    int total = 0;
    QList<int> widths;
    for (int section = 0; section < header->count(); ++section) {
      total += header->sectionSize(section);
      widths << header->sectionSize(section);
    }
    EXPECT_EQ(total, view->viewport()->width()) << when;
    EXPECT_GT(view->viewport()->width(), PaginatedTable::kMinimumWidth - 10) << when;
    // Counts from the right so the same four columns are checked with or without a check-box
    // column at the left.
    const int offset = header->count() - 4;  // the check-box column in select mode
    // The other three are measured against the third: about 0.67, 0.67 and 1.2 of it, within 0.02;
    // a width of 150 there would mean about 100, 100 and 180.
    const double medium = widths[offset + 2];
    EXPECT_NEAR(widths[offset + 0] / medium, 0.67, 0.02) << when;
    EXPECT_NEAR(widths[offset + 1] / medium, 0.67, 0.02) << when;
    EXPECT_NEAR(widths[offset + 3] / medium, 1.2, 0.02) << when;
  };
  expectFilled("on the first open");
  // A blank search and a search with a match each rebuild the list; the widths must come out the
  // same.
  page->cubit().onSearchTap(" ");
  expectFilled("after an empty search");
  button(page, R::strings().selectSeveral)->click();
  expectFilled("in select mode");
  page->cubit().onSearchTap("ملت");
  expectFilled("with a search result");
}

TEST_F(RegisterPageTest, FailedDeletionKeepsThePageLoadedWithTheWarning) {
  addCity("a", "1");
  auto gone = addCity("b", "2");
  auto* page = open<CitiesPage>();
  // Removed from storage behind the page's back, so the page still lists it.
  db<CityDatabase>()->deleteItem(gone);  // no longer stored: its deletion fails
  // Every loaded city is selected through the cubit, without entering select mode.
  for (const auto& city : *page->cubit().itemsInDatabase()) {
    city->selected = true;
  }
  InfoDialog::setNextAnswer(InfoDialog::Answer::yes);
  button(page, R::strings().deleteText)->click();
  // The toast shows the generic warning and the page keeps both rows loaded.
  QTRY_COMPARE(toastText(), R::strings().somethingWentWrong);
  ASSERT_TRUE(page->listTemplate());
  EXPECT_EQ(page->listTemplate()->table()->source()->rowCount(), 2);
}

TEST_F(RegisterPageTest, BoxThatCannotBeOpenedLoadsEmptyWithTheWarning) {
  addCity("a", "1");
  // With no password the box cannot be opened, so the page loads empty and warns.
  setPassword(std::nullopt);
  auto* page = open<CitiesPage>();
  ASSERT_TRUE(page->listTemplate());
  EXPECT_EQ(page->listTemplate()->table()->source()->rowCount(), 0);
  EXPECT_EQ(toastText(), R::strings().somethingWentWrong);
}

// Opens the register's box and puts a folder where its lock file was: the next read finds
// the box open and reads it, but closing it fails. Gives the folder, to be removed again.
template <class T, class Db>
QString breakClosingOf(const std::shared_ptr<Db>& database) {
  // Dereferences the cached key, so the secure storage must already hold one.
  const auto key = ServiceLocator::instance().get<CustomSecureStorage>()->cachedValueBytes();
  pelm::Pelm().openBox<T>(database->boxName().toStdString(), database_detail::cipherFor(*key));
  const QString lock = Utils::getDatabasesPath() + "/" + database->boxName() + ".lock";
  // The lock file must exist to be removed, and the folder takes its exact path.
  EXPECT_TRUE(QFile::remove(lock));
  EXPECT_TRUE(QDir().mkdir(lock));
  return lock;
}

TEST_F(RegisterPageTest, ARegisterThatOpensButFailsToReadWarnsInsteadOfLookingEmpty) {
  addCity("a", "1");
  // The page still builds its list template but shows the warning instead of an empty list.
  const QString lock = breakClosingOf<City>(db<CityDatabase>());
  auto* page = open<CitiesPage>();
  ASSERT_TRUE(page->listTemplate());
  EXPECT_EQ(toastText(), R::strings().somethingWentWrong);
  // Removes the folder so the next break can create it again.
  ASSERT_TRUE(QDir().rmdir(lock));

  // getAll keeps its contract, on which the sign-in and the re-linking lists rely.
  const QString again = breakClosingOf<City>(db<CityDatabase>());
  EXPECT_TRUE(db<CityDatabase>()->getAll().empty());
  ASSERT_TRUE(QDir().rmdir(again));
}

// Same failure for contract documents, whose page also reads the contracts they point to.
TEST_F(RegisterPageTest, ARelinkingRegisterThatFailsToReadWarnsInsteadOfLookingEmpty) {
  auto contract = add<ContractDatabase>(std::make_shared<Contract>(), "1");
  auto document = std::make_shared<ContractDocument>();
  document->contractId = contract->id;
  add<ContractDocumentDatabase>(document, "2");
  const QString lock = breakClosingOf<ContractDocument>(db<ContractDocumentDatabase>());
  auto* page = open<ContractDocumentsPage>();
  ASSERT_TRUE(page->listTemplate());
  EXPECT_EQ(toastText(), R::strings().somethingWentWrong);
  ASSERT_TRUE(QDir().rmdir(lock));

  const QString again = breakClosingOf<ContractDocument>(db<ContractDocumentDatabase>());
  EXPECT_TRUE(db<ContractDocumentDatabase>()->getAll().empty());
  ASSERT_TRUE(QDir().rmdir(again));
}

TEST_F(RegisterPageTest, RightsComeFromTheSignedInAdministratorsMap) {
  auto admin = signIn(false);
  // Read only, so the table shows but no buttons.
  admin->permission->cityMap =
      std::make_shared<PermissionsMap>(PermissionsMap{{Permissions::create, false},
                                                      {Permissions::read, true},
                                                      {Permissions::update, false},
                                                      {Permissions::deleteRecords, false}});
  // A null map grants every right, so add and delete both show.
  admin->permission->circularMap = nullptr;  // no map: every right
  // Create only, so no table, an access-denied view, and an add button but no delete.
  admin->permission->wageMap =
      std::make_shared<PermissionsMap>(PermissionsMap{{Permissions::create, true},
                                                      {Permissions::read, false},
                                                      {Permissions::update, false},
                                                      {Permissions::deleteRecords, false}});
  auto* cities = open<CitiesPage>();
  EXPECT_TRUE(cities->listTemplate()->table());
  EXPECT_FALSE(cities->findChild<CustomElevatedIconButton*>());
  auto* circulars = open<CircularsPage>();
  EXPECT_TRUE(button(circulars, R::strings().add));
  EXPECT_TRUE(button(circulars, R::strings().deleteText));
  auto* wages = open<WagesPage>();
  EXPECT_FALSE(wages->listTemplate()->table());
  EXPECT_TRUE(wages->findChild<AccessDeniedView*>());
  EXPECT_TRUE(button(wages, R::strings().add));
  EXPECT_FALSE(button(wages, R::strings().deleteText));
}

TEST_F(RegisterPageTest, AdministratorsListNeedsTheSystemAdministratorAndHidesIt) {
  auto system = std::make_shared<UserAdmin>();
  system->isAdmin = true;
  system->username = "root";
  add<UserAdminDatabase>(system, "1");
  auto other = std::make_shared<UserAdmin>();
  other->username = "clerk";
  add<UserAdminDatabase>(other, "2");

  // A non-admin gets the access-denied view, no buttons and an empty item list.
  auto* denied = open<UserAdminsPage>();
  EXPECT_TRUE(denied->findChild<AccessDeniedView*>());
  EXPECT_FALSE(denied->findChild<CustomElevatedIconButton*>());
  EXPECT_TRUE(denied->cubit().itemsInDatabase()->empty());

  signIn(true);
  auto* page = open<UserAdminsPage>();
  ASSERT_TRUE(page->listTemplate()->table());
  // Signed in as an admin, the list holds only the clerk: the stored system administrator "root"
  // is left out and a search for it finds nothing.
  EXPECT_EQ(ids(*page->cubit().itemsInDatabase()), QList<qint64>({*other->id}));
  EXPECT_TRUE(button(page, R::strings().add));
  EXPECT_TRUE(page->cubit().searchList("root").empty());
  auto* model = page->listTemplate()->table()->view()->model();
  // The fourth column holds the username.
  EXPECT_EQ(model->columnCount(), 4);
  EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), R::strings().username);
}

TEST_F(RegisterPageTest, SearchRulesOfTheRegisters) {
  // Circulars numbered 7 and 17, named alpha and beta.
  for (qint64 number : {7, 17}) {
    auto circular = std::make_shared<Circular>();
    circular->number = number;
    circular->name = number == 7 ? "alpha" : "beta";
    add<CircularDatabase>(circular, QString::number(number));
  }
  CircularsCubit circulars;
  // Loads the cubit's state before any search.
  circulars.onInitSate();
  // "7" finds only circular 7, not 17, while "lph" matches part of a name.
  ASSERT_EQ(circulars.searchList("7").size(), 1u);
  EXPECT_EQ(*circulars.searchList("7").front()->number, 7);
  EXPECT_EQ(circulars.searchList("17").size(), 1u);
  EXPECT_EQ(circulars.searchList("lph").size(), 1u);

  auto level = std::make_shared<AnnualTradingLevel>();
  level->year = "1402";
  add<AnnualTradingLevelDatabase>(level, "1");
  AnnualTradingLevelsCubit levels;
  levels.onInitSate();
  EXPECT_EQ(levels.searchList("null").size(), 1u);  // a missing price reads "null"
  // A leading space in the search still finds the level of year 1402.
  EXPECT_EQ(levels.searchList(" 140").size(), 1u);

  auto contract = std::make_shared<Contract>();
  contract->firstType = "پیمانی";
  add<ContractDatabase>(contract, "1");
  auto linked = std::make_shared<ContractDocument>();
  linked->name = "سند";
  linked->contractId = contract->id;
  add<ContractDocumentDatabase>(linked, "2");
  auto orphan = std::make_shared<ContractDocument>();
  orphan->name = "سند دیگر";
  orphan->contractId = 99;
  add<ContractDocumentDatabase>(orphan, "3");
  ContractDocumentsCubit documents;
  documents.onInitSate();
  // A document is found through its contract's type; the orphan, whose contract id 99 is not
  // stored, is still found by name.
  EXPECT_EQ(ids(documents.searchList("پیمانی")), QList<qint64>({*linked->id}));
  EXPECT_EQ(documents.searchList("سند").size(), 2u);

  auto wage = std::make_shared<Wage>();
  wage->price = "120";
  wage->name = "کار";
  add<WageDatabase>(wage, "1");
  WagesCubit wages;
  wages.onInitSate();
  EXPECT_EQ(wages.searchList("120").size(), 1u);
  // Prices match whole: "120" finds the wage, "12" finds nothing.
  EXPECT_TRUE(wages.searchList("12").empty());  // prices match whole
}

namespace {

// A list on its first open and in select mode, saved as list_first_open.png and
// list_select_mode.png in the working folder to be looked at.
TEST_F(RegisterPageTest, ScreenshotsOfAListOnItsFirstOpenAndInSelectMode) {
  // Twelve accounts, so the screenshots show a table with rows.
  for (int i = 1; i <= 12; ++i) {
    auto account = std::make_shared<Account>();
    account->type = "جاری";
    account->bankName = "ملت";
    account->accountNumber = QString::number(1000 + i);
    add<AccountDatabase>(account, QString::number(i));
  }
  auto* page = open<AccountsPage>();
  QApplication::processEvents();
  // grab renders the page into a pixmap, saved into the working folder; the save must succeed.
  EXPECT_TRUE(page->grab().save(QDir::current().absoluteFilePath("list_first_open.png")));
  button(page, R::strings().selectSeveral)->click();
  QApplication::processEvents();
  EXPECT_TRUE(page->grab().save(QDir::current().absoluteFilePath("list_select_mode.png")));
}

}  // namespace
