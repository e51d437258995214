/*
 * Checks keyboard focus for the signed-in administrator's own profile editor opened from the app
 * bar's name menu. It must start on the same widget as an administrator's editor opened by Return
 * on a list row, and it must give the focus back to the name button when it closes. The fixture
 * runs only when SCREEN_READER_RUNS is set, and it stores the signed-in admin and one other
 * administrator. The test first measures the row-opened editor's first focus stop. It then runs
 * four cases that cross the page behind, keys against mouse, and save against back. At the end the
 * database must still hold two administrators.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>
#include <functional>

#include "database/user_admin_database.h"
#include "focus_ring_check.h"
#include "pages/crud_views/user_admin/user_admin_crud_view.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "r.h"
#include "themed_home_test.h"
#include "widgets/crud_template.h"
#include "widgets/home_app_bar.h"
#include "widgets/paginated_table.h"

// The own profile, opened from the app bar's menu, takes the keyboard's focus as an editor
// opened from a list row does, and gives it back to the name button when it closes. Run in a
// real X session (run_with_screen_reader.sh): offscreen, a menu's window is made active after
// it has closed, and takes the focus with it.
namespace {

class ScreenReaderProfileFocusTest : public ActiveHomeWindowTest {
 protected:
  void SetUp() override {
    // The skip comes before the base SetUp, so the base window is never built without a real
    // session.
    if (!qEnvironmentVariableIsSet("SCREEN_READER_RUNS"))
      GTEST_SKIP() << "a real X session runs this: run_with_screen_reader.sh";
    ActiveHomeWindowTest::SetUp();
    // A fatal failure in the base SetUp stops here, before any record is stored.
    if (HasFatalFailure())
      return;
    // The base's admin is renamed and stored already marked as logged in.
    admin->username = QStringLiteral("zahra");
    admin->loggedIn = true;
    db<UserAdminDatabase>()->add(admin);
    // A second administrator, so the list has another row besides the signed-in one.
    auto other = std::make_shared<UserAdmin>();
    other->firstName = QStringLiteral("علی");
    other->lastName = QStringLiteral("رضایی");
    other->username = QStringLiteral("ali");
    db<UserAdminDatabase>()->add(other);
  }

  HomeAppBar* bar() const { return ui->home()->appBar(); }
  QWidget* nameButton() const { return bar()->adminMenuButton(); }

  // Gives an object name for failure messages, or "(none)" when nothing has focus.
  static QString focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
  }

  UserAdminCrudView* shownEditor() const {
    // Waits until the content becomes an administrator editor; gives null if it never does.
    return eventually([&] { return dynamic_cast<UserAdminCrudView*>(ui->content()) != nullptr; })
               ? dynamic_cast<UserAdminCrudView*>(ui->content())
               : nullptr;
  }

  // The menu runs modally: its item is chosen from inside, on the next turn.
  void chooseEditProfile(bool byKeys) {
    // The lambda is queued with bar() as its context and runs inside the menu's own event loop,
    // after the menu opens; it gives up if the menu never shows.
    QTimer::singleShot(0, bar(), [this, byKeys] {
      QMenu* menu = bar()->adminMenu();
      if (!eventually([&] { return menu->isVisible(); }))
        return;
      if (byKeys) {
        // Keys go where a user's would: to the open menu, to its focused item if any.
        const auto keyInMenu = [menu](Qt::Key key) {
          QWidget* item = menu->focusWidget();
          QTest::keyClick(item && menu->isAncestorOf(item) ? item : menu, key);
        };
        const auto current = [menu] {
          return menu->focusWidget() ? menu->focusWidget()->objectName() : QString();
        };
        const QString wanted = "homeAppBar.menuItem:" + R::strings().editProfile;
        // Up to three Down presses, stopping once the focused item is the edit-profile entry;
        // Return is pressed even if it was not reached.
        for (int i = 0; i < 3 && current() != wanted; ++i)
          keyInMenu(Qt::Key_Down);
        keyInMenu(Qt::Key_Return);
        return;
      }
      // A click goes to the widget of the QWidgetAction whose text is the edit-profile string;
      // actions without a default widget are skipped.
      for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<QWidgetAction*>(action);
        if (action->text() == R::strings().editProfile && item && item->defaultWidget())
          QTest::mouseClick(item->defaultWidget(), Qt::LeftButton);
      }
    });
    QTimer::singleShot(3000, bar(), [this] { bar()->adminMenu()->hide(); });  // never stuck
    if (byKeys) {
      // The keys route focuses the name button the way Tab would and opens the menu with Return;
      // the other route clicks it.
      nameButton()->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(eventually([&] { return nameButton()->hasFocus(); }));
      QTest::keyClick(nameButton(), Qt::Key_Return);
    } else {
      QTest::mouseClick(nameButton(), Qt::LeftButton);
    }
  }

  // An administrator's editor opened as a keyboard user opens it: Return on the first row of
  // the administrators' list.
  QString firstStopOfAnEditorOpenedFromARow() {
    ui->choose(R::strings().*RegisterTraits<UserAdmin>::title);
    auto* page = dynamic_cast<UserAdminsPage*>(ui->content());
    // Every failure returns a bracketed description instead of asserting, so the caller's
    // ASSERT_EQ prints what went wrong.
    if (!page || !eventually([&] { return page->listTemplate() && fadesEnded(ui->app()); }))
      return QStringLiteral("(no list)");
    QTableView* rows = page->listTemplate()->table()->view();
    rows->setFocus(Qt::TabFocusReason);
    if (!eventually([&] { return rows->hasFocus(); }))
      return QStringLiteral("(rows never focused)");
    // Row 0 is made current before Return, so the editor opens on the first row.
    rows->setCurrentIndex(rows->model()->index(0, 0));
    QTest::keyClick(rows, Qt::Key_Return);
    if (!shownEditor())
      return QStringLiteral("(no editor: %1 rows, %2 shown)")
          .arg(rows->model()->rowCount())
          .arg(ui->content()->objectName());
    settleEvents();
    const QString first = focused();
    // The editor is popped and events settled, so the cases start from the list page.
    ui->inner()->pop();
    settleEvents();
    return first;
  }
};

TEST_F(ScreenReaderProfileFocusTest, TheProfileTakesTheFocusAndGivesItBackToTheNameButton) {
  const QString firstStop = firstStopOfAnEditorOpenedFromARow();
  ASSERT_EQ(firstStop, QStringLiteral("crudBack")) << "the rows' editor starts at its back button";

  const struct {
    const char* how;
    bool listBehind;
    bool byKeys;
    bool save;  // leaves by "ثبت", else by "بازگشت"
  } cases[] = {
      {"from the home page, by keys, left by back", false, true, false},
      {"from the home page, by a click, saved", false, false, true},
      {"over a list, by keys, saved", true, true, true},
      {"over a list, by a click, left by back", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    if (c.listBehind) {
      ui->choose(R::strings().cities);
      ASSERT_TRUE(eventually([&] { return dynamic_cast<CitiesPage*>(ui->content()); }));
    } else {
      // Replaces the whole inner stack with a blank page, so no list sits behind the profile.
      ui->inner()->pushAndRemoveAll(new QWidget);
    }
    settleEvents();
    chooseEditProfile(c.byKeys);
    UserAdminCrudView* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    settleEvents();
    // The focus must be inside the editor and on the same stop as the row-opened one.
    EXPECT_TRUE(editor->isAncestorOf(QApplication::focusWidget())) << focused().toStdString();
    EXPECT_EQ(focused(), firstStop);

    if (c.save) {
      // Save needs edit mode first, so crudEdit is clicked, and then crudSave is pressed with
      // Space like a keyboard user.
      auto* edit = editor->crudTemplate()->findChild<QAbstractButton*>("crudEdit");
      ASSERT_NE(edit, nullptr);
      QTest::mouseClick(edit, Qt::LeftButton);
      settleEvents();
      auto* save = editor->crudTemplate()->findChild<QAbstractButton*>("crudSave");
      ASSERT_NE(save, nullptr);
      save->setFocus(Qt::TabFocusReason);
      QTest::keyClick(save, Qt::Key_Space);
    } else {
      // The back route relies on crudBack already holding the focus as the editor's first stop.
      ASSERT_EQ(focused(), QStringLiteral("crudBack"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // Waits until the editor has left the content before checking where the focus went back to.
    ASSERT_TRUE(eventually([&] { return !dynamic_cast<UserAdminCrudView*>(ui->content()); }));
    settleEvents();
    EXPECT_TRUE(nameButton()->hasFocus()) << "the focus is on " << focused().toStdString();
  }
  // Neither saving the own profile nor going back adds an administrator.
  EXPECT_EQ(db<UserAdminDatabase>()->getAll().size(), 2u);
}

}  // namespace
