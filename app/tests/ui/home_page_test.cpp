/*
 * Drives the home page inside the main window over the database fixture, and checks the pages,
 * navigator depth, drawer selection and stored records that result. Each HomePageTest signs an
 * administrator in before building its HomeTestWindow, then acts through the drawer, the inner
 * navigator or the app bar's menu. HomeStatus's text forms are checked on their own.
 * AppBarMenuTest puts a HomeAppBar alone in a plain window and counts calls of its two callbacks.
 * It opens the bar's menu through the accessibility interface and from the keyboard, pressing
 * items from zero-delay timers because opening the menu blocks until it closes.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

#include "active_window.h"
#include "core/admin_session.h"
#include "database/user_admin_database.h"
#include "home_test_window.h"
#include "pages/crud_views/crud_result.h"
#include "pages/crud_views/user_admin/user_admin_crud_view.h"
#include "pages/list_pages/list_page.h"
#include "platform/toast_overlay.h"
#include "splash_screen_page.h"
#include "tests/core/database_fixture.h"
#include "wait.h"
#include "widgets/home_app_bar.h"
#include "widgets/paginated_table.h"

// The home page in the main window over real box files in a throwaway folder.
namespace {

// Title of the system administrators' entry; the drawer shows it only when the signed-in
// administrator has isAdmin set, so tests remove it from, or look for it in, the expected lists by
// this text.
const char* const kSystemAdmins = "مدیران سیستم";

// Titles in HomePage::drawerEntries order, the full list including the system administrators'
// entry; callers trim it to what a given administrator should see.
QStringList drawerTitles() {
  QStringList titles;
  for (const DrawerMenu::Entry& entry : HomePage::drawerEntries())
    titles << entry.title;
  return titles;
}

class HomePageTest : public DatabaseTest {
 protected:
  // Stores an administrator marked as signed in and signs it in, as the start pages do.
  std::shared_ptr<UserAdmin> signIn(bool isAdmin) {
    // The record goes into the database before AdminSession::signIn, so tests can later read the
    // stored copy back by id and compare its loggedIn flag with the in-memory one.
    auto admin = std::make_shared<UserAdmin>();
    admin->firstName = "زهرا";
    admin->lastName = "کاظمی";
    admin->username = "zahra";
    admin->isAdmin = isAdmin;
    admin->loggedIn = true;
    db<UserAdminDatabase>()->add(admin);
    AdminSession::signIn(admin);
    return admin;
  }

  // Linear scan of getAll; null when no stored record has that id, which the sign-out tests guard
  // with ASSERT_TRUE before reading a field.
  std::shared_ptr<UserAdmin> stored(qint64 id) {
    for (const auto& a : db<UserAdminDatabase>()->getAll())
      if (a->id == id)
        return a;
    return nullptr;
  }

  // First action of the administrator's menu whose shown text equals `text`; null when none does.
  static QAction* menuAction(HomeAppBar* bar, const QString& text) {
    for (QAction* action : bar->adminMenu()->actions())
      if (action->text() == text)
        return action;
    return nullptr;
  }

  static QString toastText(const HomeTestWindow& ui) {
    // The text of the toast currently shown over the main window.
    return ToastOverlay::of(ui.app())->currentText();
  }
};

TEST_F(HomePageTest, ArrivesWithNothingChosenAndAnEmptyContentArea) {
  signIn(false);
  HomeTestWindow ui;
  EXPECT_EQ(ui.home()->objectName(), "homePage");
  EXPECT_EQ(ui.home()->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(ui.home()->cubit()->state().status, HomeStatus::init);
  EXPECT_FALSE(ui.drawer()->isGroupExpanded());
  EXPECT_TRUE(ui.selectedEntries().isEmpty());
  ASSERT_TRUE(ui.inner());
  EXPECT_EQ(ui.inner()->depth(), 1);
  EXPECT_EQ(ui.content()->objectName(), "homePage.emptyRoute");
  // Right to left: the drawer takes the right quarter, the content area the rest.
  const QRect drawer = ui.drawer()->geometry();
  const QRect content = ui.inner()->geometry();
  EXPECT_GT(drawer.left(), content.left());
  // A quarter against three quarters means drawer width × 3 ≈ content width: a 320-pixel drawer
  // beside a 960-pixel content area gives 960 against 960, with 6 pixels of slack for rounding in
  // the layout.
  EXPECT_NEAR(drawer.width() * 3, content.width(), 6);
  EXPECT_EQ(ui.home()->appBar()->height(), HomePage::kAppBarHeight);
}

// Counted: the drawer's entries (MenuButton), that is the group's sixteen registers and the
// top-level entries; the group's own title "اطلاعات پایه" is no entry.
TEST_F(HomePageTest, DrawerShowsNineteenEntriesOrTwentyToTheSystemAdministrator) {
  // Sixteen registers plus three top-level entries make 19; the system administrator also sees
  // their own entry, making 20. Each case signs in another administrator on the same database and
  // builds a fresh window.
  const std::pair<bool, int> cases[] = {{false, 19}, {true, 20}};
  for (const auto& [isAdmin, count] : cases) {
    signIn(isAdmin);
    HomeTestWindow ui;
    const QStringList shown = ui.shownEntries();
    EXPECT_EQ(shown.size(), count) << "isAdmin " << isAdmin;
    QStringList expected = drawerTitles();
    if (!isAdmin)
      expected.removeAll(kSystemAdmins);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.contains(kSystemAdmins), isAdmin);
    EXPECT_EQ(ui.drawer()->groupHeader()->text(), "اطلاعات پایه");
  }
  // After the sixteen registers come the top-level entries in order, the system administrators'
  // entry last.
  EXPECT_EQ(drawerTitles().mid(16),
            QStringList({"فعالیت", "عملیات محاسبات", "گزارش گیری", kSystemAdmins}));
}

TEST_F(HomePageTest, GroupIsCollapsedAtFirstAndHoldsTheSixteenRegistersInOrder) {
  signIn(false);
  HomeTestWindow ui;
  const QStringList registers = drawerTitles().mid(0, 16);
  EXPECT_EQ(
      registers,
      QStringList({"تعریف سطح معاملات سالیانه دولتی", "کسورات قانونی پروژه ها", "پیش پرداخت",
                   "ضمانت نامه ها", "قراردادها", "اعتبارات", "شماره حساب ها", "اسناد قراردادها",
                   "نوع مصالح", "نوع فعالیت های دستمزدی", "فرم ها", "ادارات معاونت", "مشخصات فردی",
                   "ساختمان محل اجرا", "شهرستان ها", "بخشنامه ها"}));
  for (const QString& title : registers) {
    // isVisibleTo the drawer checks that the collapsed group hides the entry itself, whether or
    // not the window is on screen.
    EXPECT_FALSE(ui.drawer()->entry(title)->isVisibleTo(ui.drawer())) << title.toStdString();
    EXPECT_TRUE(ui.drawer()->entry(title)->isSubItem());
    // Sub-items use text size 12, against 14 for a top-level entry such as "فعالیت".
    EXPECT_EQ(ui.drawer()->entry(title)->textFontSize(), 12);
  }
  EXPECT_EQ(ui.drawer()->entry("فعالیت")->textFontSize(), 14);
  // Clicking the group's header expands it, which makes its first register visible.
  QTest::mouseClick(ui.drawer()->groupHeader(), Qt::LeftButton);
  EXPECT_TRUE(ui.drawer()->isGroupExpanded());
  EXPECT_TRUE(ui.drawer()->entry(registers.first())->isVisibleTo(ui.drawer()));
}

struct EntryCase {
  const char* title;
  const char* pageName;
  QStringList headers;  // after "شناسه"; empty for a placeholder page
};

TEST_F(HomePageTest, EachEntryShowsItsPageAloneAndIsTheOnlyOneSelected) {
  signIn(true);
  // One window serves every case in turn, so each choice also shows that the previous page was
  // replaced: the depth stays 1 and only the chosen entry is selected.
  const EntryCase cases[] = {
      {"تعریف سطح معاملات سالیانه دولتی",
       "annualTradingLevelsPage",
       {"سال", "سطح", "مبلغ (میلیون ریال)"}},
      {"کسورات قانونی پروژه ها", "legalDeductionsPage", {"سال", "نوع اعتبار"}},
      {"پیش پرداخت", "prepaymentsPage", {"سال", "عنوان قرارداد", "میزان به درصد"}},
      {"ضمانت نامه ها", "warrantiesPage", {"نام"}},
      {"قراردادها", "contractsPage", {"نوع اول", "نوع دوم", "نوع سوم"}},
      {"اعتبارات", "creditsPage", {"نوع", "محل تامین", "گروه"}},
      {"شماره حساب ها", "accountsPage", {"نوع", "بانک", "شماره حساب"}},
      {"اسناد قراردادها", "contractDocumentsPage", {"نام", "نوع"}},
      {"نوع مصالح", "consumableMaterialsPage", {"نام", "واحد", "درجه", "قیمت کل"}},
      {"نوع فعالیت های دستمزدی", "wagesPage", {"نام", "واحد", "قیمت", "قیمت کل"}},
      {"فرم ها", "formModelsPage", {"نام", "کاربرد"}},
      {"ادارات معاونت", "officesPage", {"نام", "نام رییس", "درجه", "تاریخ"}},
      {"مشخصات فردی", "usersPage", {"نام", "نام خانوادگی", "درجه", "شماره پرسنلی"}},
      {"ساختمان محل اجرا", "buildingsPage", {"نام"}},
      {"شهرستان ها", "citiesPage", {"نام"}},
      {"بخشنامه ها", "circularsPage", {"نام", "شماره", "تاریخ"}},
      {"فعالیت", "ActivityPage", {}},
      {"عملیات محاسبات", "CalculationsPage", {}},
      {"گزارش گیری", "ReportingPage", {}},
      {kSystemAdmins, "userAdminsPage", {"نام", "نام خانوادگی", "نام کاربری"}},
  };
  HomeTestWindow ui;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ui.choose(c.title);
    EXPECT_EQ(ui.selectedEntries(), QStringList({c.title}));
    ASSERT_EQ(ui.inner()->depth(), 1);
    QWidget* page = ui.content();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), c.pageName);
    // Placeholder pages carry a horizontally centred label whose text is the page's own object
    // name.
    if (c.headers.isEmpty()) {
      auto* text = page->findChild<QLabel*>("placeholderPage.text");
      ASSERT_TRUE(text);
      EXPECT_EQ(text->text(), c.pageName);
      EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
      continue;
    }
    auto* list = qobject_cast<ListPageBase*>(page);
    ASSERT_TRUE(list && list->listTemplate() && list->listTemplate()->table());
    // Headers come from the table view's model: column 0 is "شناسه", followed by the case's own
    // headers.
    const QAbstractItemModel* model = list->listTemplate()->table()->view()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
      headers << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"شناسه"}) + c.headers);
  }
}

TEST_F(HomePageTest, ChoosingAnEntryAgainOrAnotherRemovesTheOpenPagesAndEditors) {
  signIn(false);
  HomeTestWindow ui;
  ui.choose("شهرستان ها");
  QPointer<QWidget> cities = ui.content();
  // A bare widget pushed as if it were an editor; the QPointers let the test see both pages
  // deleted once the entry is chosen again.
  QPointer<QWidget> editor = new QWidget;
  ASSERT_TRUE(HomePage::_pushPage(editor));
  EXPECT_EQ(ui.inner()->depth(), 2);

  ui.choose("شهرستان ها");  // shown afresh: a new page
  // The replaced pages are deleted through posted DeferredDelete events, so these are flushed
  // before the QPointers are checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ui.inner()->depth(), 1);
  EXPECT_FALSE(cities);
  EXPECT_FALSE(editor);
  EXPECT_EQ(ui.content()->objectName(), "citiesPage");

  ui.choose("فعالیت");
  EXPECT_EQ(ui.inner()->depth(), 1);
  EXPECT_EQ(ui.content()->objectName(), "ActivityPage");
  EXPECT_EQ(ui.selectedEntries(), QStringList({"فعالیت"}));
}

TEST_F(HomePageTest, PushWithoutAnInnerNavigatorPushesNothing) {
  // No HomeTestWindow exists here, so no home page has set the inner navigator and navigatorKey is
  // null; the push then fails and the page is deleted rather than left unowned.
  ASSERT_FALSE(HomePage::navigatorKey());
  QPointer<QWidget> page = new QWidget;
  EXPECT_FALSE(HomePage::_pushPage(page));
  EXPECT_FALSE(page);
}

TEST_F(HomePageTest, AppBarShowsTheTitleTheNameAndTheTwoChoices) {
  signIn(false);
  HomeTestWindow ui;
  HomeAppBar* bar = ui.home()->appBar();
  EXPECT_EQ(bar->findChild<QLabel*>("homeAppBar.title")->text(), "نرم افزار مالی");
  EXPECT_EQ(bar->adminName(), "زهرا کاظمی");
  // The icons are found by object names built from their SVG paths.
  EXPECT_TRUE(bar->findChild<QWidget*>("svg:assets/icons/ic_profile.svg"));
  EXPECT_TRUE(bar->findChild<QWidget*>("svg:assets/icons/ic_little_arrow.svg"));
  QStringList items;
  for (QAction* action : bar->adminMenu()->actions())
    items << action->text();
  EXPECT_EQ(items, QStringList({"ویرایش پروفایل", "خروج"}));
}

TEST_F(HomePageTest, EditProfileOpensTheOwnRecordWithoutRightsOrDelete) {
  const auto admin = signIn(false);
  HomeTestWindow ui;
  ui.choose("شهرستان ها");
  // Editing the profile from a list page pushes the editor over it, so the depth goes from 1 to 2.
  menuAction(ui.home()->appBar(), "ویرایش پروفایل")->trigger();
  EXPECT_EQ(ui.home()->cubit()->state().status, HomeStatus::navigateToUserAdminCrudView);
  EXPECT_EQ(ui.inner()->depth(), 2);
  auto* editor = dynamic_cast<UserAdminCrudView*>(ui.content());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->item(), admin);
  // An administrator's own profile opens with the rights section hidden and no delete button.
  EXPECT_TRUE(editor->cubit().isOwnProfile());
  ASSERT_NE(editor->rightsSection(), nullptr);
  EXPECT_FALSE(editor->rightsSection()->isVisibleTo(editor));
  EXPECT_EQ(editor->crudTemplate()->findChild<QWidget*>("crudDelete"), nullptr);
}

TEST_F(HomePageTest, ProfileEditorResultRebuildsTheBarOnlyWhenEdited) {
  auto admin = signIn(false);
  HomeTestWindow ui;
  ui.choose("شهرستان ها");
  std::shared_ptr<UserAdmin> edited;
  // Replaces the editor factory with one that records the item and returns a named bare widget;
  // HomeTestWindow's destructor resets it to null, so later tests get the real editor.
  HomePage::profileEditor() = [&](std::shared_ptr<UserAdmin> item) {
    edited = item;
    auto* editor = new QWidget;
    editor->setObjectName("profileEditor");
    return editor;
  };
  HomeAppBar* bar = ui.home()->appBar();

  // Left without saving: nothing changes, although the record was touched.
  menuAction(bar, "ویرایش پروفایل")->trigger();
  ASSERT_EQ(ui.content()->objectName(), "profileEditor");
  EXPECT_EQ(edited, admin);
  // The shared record changes before a plain pop, showing that the bar is rebuilt only for an
  // edited result, not whenever the record object changed.
  admin->firstName = "مریم";
  ui.inner()->pop();
  EXPECT_EQ(bar->adminName(), "زهرا کاظمی");

  menuAction(bar, "ویرایش پروفایل")->trigger();
  admin->lastName = "رضایی";
  // An edited result rebuilds the name from the record, so "مریم رضایی" carries both changes; the
  // cubit returns to init, and the cities page and its selection remain underneath.
  ui.inner()->pop(CrudResult::edited(admin));
  EXPECT_EQ(ui.home()->cubit()->state().status, HomeStatus::init);
  EXPECT_EQ(bar->adminName(), "مریم رضایی");
  EXPECT_EQ(ui.content()->objectName(), "citiesPage");
  EXPECT_EQ(ui.selectedEntries(), QStringList({"شهرستان ها"}));
}

TEST_F(HomePageTest, SignOutStoresTheMarkAndReturnsToTheSplashPage) {
  auto admin = signIn(false);
  HomeTestWindow ui;
  QPointer<HomePage> home = ui.home();
  menuAction(ui.home()->appBar(), "خروج")->trigger();
  // Signing out replaces the whole root stack with the splash page, leaving depth 1.
  EXPECT_TRUE(qobject_cast<SplashScreenPage*>(ui.app()->rootNavigator()->currentPage()));
  EXPECT_EQ(ui.app()->rootNavigator()->depth(), 1);
  ASSERT_TRUE(stored(*admin->id));
  EXPECT_FALSE(stored(*admin->id)->loggedIn);
  EXPECT_EQ(db<UserAdminDatabase>()->getLoggedInUser(), nullptr);
  // Still registered until the next sign-in replaces it.
  EXPECT_EQ(AdminSession::current(), admin);
  EXPECT_FALSE(admin->loggedIn);
  // Flushing deferred deletes shows the home page gone and its inner navigator key cleared.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(home);
  EXPECT_FALSE(HomePage::navigatorKey());
}

// The administrators' database with a failing update.
class FailingUpdates : public UserAdminDatabase {
 public:
  // Every update throws, so the sign-out's write of the loggedIn flag fails.
  Item update(const Item&) override { throw std::runtime_error("disk full"); }
};

TEST_F(HomePageTest, FailedSignOutStaysHomeKeepsTheMarkAndSaysSo) {
  auto admin = signIn(false);
  // The failing database replaces the real one only after signIn stored the record through the
  // real one, so the stored copy still reads loggedIn true.
  ServiceLocator::instance().unregister<UserAdminDatabase>();
  ServiceLocator::instance().registerSingleton<UserAdminDatabase>(
      std::make_shared<FailingUpdates>());
  HomeTestWindow ui;
  menuAction(ui.home()->appBar(), "خروج")->trigger();
  EXPECT_EQ(ui.app()->rootNavigator()->currentPage(), ui.home());
  // A failed sign-out shows a generic error toast, and both the in-memory and the stored flag stay
  // set.
  EXPECT_EQ(toastText(ui), "مشکلی پیش امده");
  EXPECT_TRUE(admin->loggedIn);
  EXPECT_TRUE(stored(*admin->id)->loggedIn);
}

TEST(HomeStatusTest, TextForms) {
  // Each text form is the enum's name, a dot, and the value's name.
  EXPECT_EQ(toString(HomeStatus::init), "HomeStatus.init");
  EXPECT_EQ(toString(HomeStatus::navigateToSplashScreen), "HomeStatus.navigateToSplashScreen");
  EXPECT_EQ(toString(HomeStatus::navigateToUserAdminCrudView),
            "HomeStatus.navigateToUserAdminCrudView");
}

}  // namespace

namespace {

// The administrator's menu without a mouse: through the accessibility interface a screen
// reader uses, and from the keyboard.
class AppBarMenuTest : public ::testing::Test {
 protected:
  AppBarMenuTest() {
    window.resize(1200, 100);
    bar = new HomeAppBar(
        100, [this] { ++edits; }, [this] { ++signOuts; }, &window);
    bar->resize(1200, 100);
    window.show();
  }
  // Hides the menu at teardown so no popup outlives the window.
  ~AppBarMenuTest() override { bar->adminMenu()->hide(); }

  // The menu's entries as the accessibility tree shows them.
  std::vector<QAccessibleInterface*> menuItems() const {
    std::vector<QAccessibleInterface*> items;
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(bar->adminMenu());
    // When the menu has no accessible interface, the loop is skipped and the list is empty.
    for (int i = 0; menu && i < menu->childCount(); ++i)
      items.push_back(menu->child(i));
    return items;
  }

  QWidget window;
  HomeAppBar* bar;
  int edits = 0;
  int signOuts = 0;
};

TEST_F(AppBarMenuTest, ItsAccessibleActionOpensTheMenuWhoseItemsCanBePressed) {
  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(bar->adminMenuButton());
  ASSERT_TRUE(button && button->actionInterface());
  ASSERT_TRUE(button->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::showMenuAction()));
  // The menu runs modally, as a menu button's does: look at it and press from inside.
  QStringList names;
  // Queued with zero delay so it runs inside the menu's own event loop once showMenuAction blocks;
  // it waits for the menu to show, records each item's role and name, then presses the last item,
  // sign-out.
  QTimer::singleShot(0, bar, [&] {
    if (!eventually([&] { return bar->adminMenu()->isVisible(); }))
      return;
    for (QAccessibleInterface* item : menuItems()) {
      EXPECT_EQ(item->role(), QAccessible::MenuItem);
      names << item->text(QAccessible::Name);
    }
    QAccessibleInterface* signOut = menuItems().back();
    ASSERT_TRUE(signOut->actionInterface());
    signOut->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  });
  // Hides the menu after three seconds, so the blocking call below returns even if the pressing
  // timer gave up waiting for the menu.
  QTimer::singleShot(3000, bar, [&] { bar->adminMenu()->hide(); });  // never stuck
  button->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  // By the time doAction returns, the timer has filled names, the sign-out was counted once, the
  // profile edit not at all, and the menu has closed.
  EXPECT_EQ(names, QStringList({"ویرایش پروفایل", "خروج"}));
  EXPECT_TRUE(eventually([&] { return signOuts == 1; }));
  EXPECT_EQ(edits, 0);
  EXPECT_FALSE(bar->adminMenu()->isVisible());
}

TEST_F(AppBarMenuTest, TheKeyboardOpensTheMenuAndChoosesAnItem) {
  QWidget* button = bar->adminMenuButton();
  // The window must be active for setFocus to land on the button; focus arrives asynchronously,
  // hence the wait.
  ASSERT_TRUE(activated(&window));
  button->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(eventually([&] { return button->hasFocus(); }));
  QTimer::singleShot(0, bar, [this] {
    QMenu* menu = bar->adminMenu();
    if (!eventually([&] { return menu->isVisible(); }))
      return;
    // From the opened menu, Down then Return picks the first item, the profile edit, as the check
    // that edits reaches 1 expects.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QTimer::singleShot(3000, bar, [this] { bar->adminMenu()->hide(); });  // never stuck
  // Space on the focused button opens the menu and blocks until the timer's keys close it.
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_TRUE(eventually([&] { return edits == 1; }));
  EXPECT_EQ(signOuts, 0);
}

}  // namespace
