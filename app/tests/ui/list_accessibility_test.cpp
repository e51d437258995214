/*
 * Opens each list page of the typed suite in a test window over the test database, adds one empty
 * record of the page's Kind, switches to select mode and inspects the page through Qt's
 * accessibility interfaces. SetUp registers an administrator UserAdmin before any page is opened,
 * and TearDown destroys the window before the database fixture is torn down. The one test checks
 * that the table carries the page's accessible name and that the row's first cell is an unchecked,
 * checkable box named by the row's id. It then toggles that box through its accessible action and
 * expects the model to report it checked. Last, a recursive walk of the page must find no
 * interactive control without a name.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTableView>
#include <memory>
#include <string>

#include "list_test_window.h"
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
#include "tests/core/database_fixture.h"
#include "widgets/paginated_table.h"

// Every list page, one record listed and in select mode, seen through the accessibility
// tree as a screen reader sees it.
namespace {

// Roles a user can operate. Any other role, such as static text or a grouping, is exempt from the
// name rule. A Cell counts only when checkable, so plain data cells need no name but the check-box
// cells of select mode do.
bool isInteractive(QAccessibleInterface* node) {
  switch (node->role()) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Table:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
      return true;
    case QAccessible::Cell:
      return node->state().checkable;
    default:
      return false;
  }
}

// The path to every unnamed interactive control under `node`.
void collectUnnamed(QAccessibleInterface* node, const std::string& path,
                    std::vector<std::string>& unnamed) {
  // An invisible node ends the walk for its whole subtree, so controls under a hidden parent are
  // never reported. A null child also ends that branch.
  if (!node || node->state().invisible)
    return;
  // Each segment is the role number, a colon and the node's raw name, appended to the parent's
  // path, so an unnamed button under a named table reads as "/<role>:<table name>/<role>:".
  const std::string here =
      path + "/" + std::to_string(node->role()) + ":" + node->text(QAccessible::Name).toStdString();
  // The name is trimmed before the test, so a name of only spaces counts as missing.
  if (isInteractive(node) && node->text(QAccessible::Name).trimmed().isEmpty())
    unnamed.push_back(here);
  // Children are visited depth first in index order, so the list keeps tree order and a failure
  // message is the same on each run.
  for (int i = 0; i < node->childCount(); ++i)
    collectUnnamed(node->child(i), here, unnamed);
}

template <class Page>
class ListAccessibilityTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    auto admin = std::make_shared<UserAdmin>();
    admin->isAdmin = true;  // the administrators' page needs the system administrator
    // Registered here, before the test body opens any page.
    ServiceLocator::instance().registerSingleton<UserAdmin>(admin);
  }
  void TearDown() override {
    // The window and every page it holds go first, so no page outlives the database it was built
    // over.
    ui.reset();
    DatabaseTest::TearDown();
  }
  // Built when the fixture is constructed, before SetUp runs; pages are only opened inside the
  // test body.
  std::unique_ptr<ListTestWindow> ui = std::make_unique<ListTestWindow>();
};

using ListPages =
    testing::Types<AccountsPage, AnnualTradingLevelsPage, BuildingsPage, CircularsPage, CitiesPage,
                   ConsumableMaterialsPage, ContractDocumentsPage, ContractsPage, CreditsPage,
                   FormModelsPage, LegalDeductionsPage, OfficesPage, PrepaymentsPage,
                   UserAdminsPage, UsersPage, WagesPage, WarrantiesPage>;
TYPED_TEST_SUITE(ListAccessibilityTest, ListPages);

TYPED_TEST(ListAccessibilityTest, EveryControlHasAName) {
  using Kind = typename TypeParam::Kind;
  // This first open is used only to reach the page's database through its cubit. Open is then
  // called again, and the row count checked below expects the page it returns to list this one
  // record.
  this->ui->template open<TypeParam>()->cubit().database->add(std::make_shared<Kind>());
  auto* page = this->ui->template open<TypeParam>();
  ASSERT_TRUE(page->listTemplate());
  auto* selectSeveral = ListTestWindow::button(page, R::strings().selectSeveral);
  ASSERT_TRUE(selectSeveral);
  selectSeveral->click();
  // Lets the switch into select mode take effect before the view and its cells are read.
  QApplication::processEvents();

  QTableView* view = page->listTemplate()->table()->view();
  ASSERT_EQ(view->model()->rowCount(), 1);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  EXPECT_EQ(table->text(QAccessible::Name), page->accessibleName());
  EXPECT_FALSE(page->accessibleName().isEmpty());
  // In select mode column 0 is the check-box column.
  QAccessibleInterface* box = table->tableInterface()->cellAt(0, 0);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->role(), QAccessible::CheckBox);
  EXPECT_EQ(box->text(QAccessible::Name), "1");  // the row's id
  EXPECT_TRUE(box->state().checkable);
  EXPECT_FALSE(box->state().checked);

  // A screen reader checks the box through its action, as a click would.
  ASSERT_TRUE(box->actionInterface());
  box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(view->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  // The cell is fetched again instead of reusing box, so the state read is the one the table
  // reports after the toggle.
  EXPECT_TRUE(table->tableInterface()->cellAt(0, 0)->state().checked);

  std::vector<std::string> unnamed;
  // The walk starts at the page, not the table, so toolbar buttons and the search field are
  // checked too.
  collectUnnamed(QAccessible::queryAccessibleInterface(page), "", unnamed);
  // Comparing with an empty vector makes a failure print every unnamed path.
  EXPECT_EQ(unnamed, std::vector<std::string>());
}

}  // namespace
