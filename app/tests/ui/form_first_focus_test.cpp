#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

#include "active_window.h"
#include "database/account_database.h"
#include "database/city_database.h"
#include "database/user_admin_database.h"
#include "focus_ring_check.h"
#include "my_app.h"
#include "pages/crud_views/account/account_crud_view.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/crud_views/user_admin/user_admin_crud_view.h"
#include "pages/list_pages/accounts/accounts_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "pages/login/login_page.h"
#include "pages/register_admin/register_admin_page.h"
#include "r.h"
#include "shown_part.h"
#include "splash_screen_page.h"
#include "themed_home_test.h"
#include "widgets/crud_template.h"
#include "widgets/form.h"
#include "widgets/home_app_bar.h"

// A form opens with the focus in its first field, in the window at its smallest size with the
// real pages: the registration and sign-in pages as the splash page (at start-up or after a
// sign-out) leaves them, an editor opened to add (a drop-down where the form starts with one),
// and an editor made editable with "ویرایش". View mode leaves its disabled fields alone.
namespace {

class FormFirstFocusTest : public ThemedHomeTest {
 protected:
  // The splash page puts the start page in its place on the root navigator.
  static void replaceSplashWith(MyApp& app, QWidget* page) {
    ASSERT_TRUE(eventually([&] {
      return qobject_cast<SplashScreenPage*>(app.rootNavigator()->currentPage()) != nullptr;
    }));
    app.rootNavigator()->replace(page);
    ASSERT_TRUE(eventually([&] { return fadesEnded(&app); }));
    settleEvents();
  }

  static QString focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<nothing>");
  }

  // What takes the typing of the field of that record name.
  static QString inputOf(CrudViewBase* view, const QString& name) {
    FormField* field = view->field(name);
    if (!field)
      return QStringLiteral("<no field ") + name + ">";
    QWidget* input = field;
    while (input->focusProxy())
      input = input->focusProxy();
    return input->objectName();
  }

  // An editor of one register: its first field, and how it opens.
  struct Editor {
    const char* name;
    const char* shot;
    std::function<CrudViewBase*(FormFirstFocusTest&, HomeTestWindow&, bool row)> open;
    QString firstField;
  };

  template <class Kind>
  static Editor editorOf(const char* name, const char* shot, QString firstField,
                         std::function<void(Kind&)> dress) {
    return {name, shot,
            [dress](FormFirstFocusTest& test, HomeTestWindow& ui, bool row) -> CrudViewBase* {
              if (row && !test.storeListed<Kind>(ui, dress))
                return nullptr;
              settleEvents();
              return test.openEditor<Kind>(ui, row);
            },
            std::move(firstField)};
  }

  // Each editor in a window of its own, opened for a stored record (`row`) or to add; `check`
  // looks at it, and the window is kept as a picture.
  void forEachEditor(bool row, const char* mode,
                     const std::function<void(CrudViewBase*, const Editor&)>& check) {
    for (const Editor& editor : editors()) {
      SCOPED_TRACE(editor.name);
      HomeTestWindow ui(kSmallestWindow);
      ASSERT_TRUE(activated(ui.app()));
      CrudViewBase* view = editor.open(*this, ui, row);
      ASSERT_NE(view, nullptr);
      settleEvents();
      check(view, editor);
      const QString shot = QString("first-focus-%1-%2.png").arg(mode, editor.shot);
      EXPECT_TRUE(keepPicture(ui.app(), shot.toUtf8().constData()));
    }
  }

  std::vector<Editor> editors() const {
    return {
        editorOf<City>("the counties' (a text field first)", "county", "name",
                       [](City& city) { city.name = QStringLiteral("اراک"); }),
        editorOf<Account>("the accounts' (a drop-down first)", "account", "type",
                          [](Account& account) {
                            account.type = Account::getTypes().front();
                            account.bankName = QStringLiteral("ملی");
                          }),
        editorOf<UserAdmin>("the administrators' (taller than the window)", "administrator",
                            "firstName",
                            [](UserAdmin& other) {
                              other.username = QStringLiteral("bob");
                              other.firstName = QStringLiteral("رضا");
                            }),
    };
  }
};

// At start-up the splash page holds nothing that takes the focus; after a sign-out it comes
// from the home page, where the focus was on the app bar's menu.
TEST_F(FormFirstFocusTest, TheStartPagesOpenInTheirFirstField) {
  db<UserAdminDatabase>()->add(admin);
  const struct {
    const char* shot;
    bool afterSignOut;
    std::function<QWidget*()> make;
    QString firstField;
  } pages[] = {
      {"first-focus-registration.png", false, [] { return new RegisterAdminPage; },
       "textField:نام.input"},
      {"first-focus-sign-in.png", false, [] { return new LoginPage; },
       "textField:نام کاربری.input"},
      {"first-focus-sign-in-after-sign-out.png", true, [] { return new LoginPage; },
       "textField:نام کاربری.input"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.shot);
    std::unique_ptr<HomeTestWindow> home;
    std::unique_ptr<MyApp> started;
    MyApp* app = nullptr;
    if (page.afterSignOut) {
      home = std::make_unique<HomeTestWindow>(kSmallestWindow);
      app = home->app();
      ASSERT_TRUE(activated(app));
      HomeAppBar* bar = home->home()->appBar();
      bar->adminMenuButton()->setFocus(Qt::TabFocusReason);
      for (QAction* action : bar->adminMenu()->actions())
        if (action->text() == R::strings().exitApp)
          action->trigger();
    } else {
      started = std::make_unique<MyApp>(new SplashScreenPage);
      app = started.get();
      app->resize(kSmallestWindow);
      app->show();
      ASSERT_TRUE(activated(app));
    }
    replaceSplashWith(*app, page.make());
    EXPECT_EQ(focused(), page.firstField);
    EXPECT_TRUE(keepPicture(app, page.shot));
  }
}

TEST_F(FormFirstFocusTest, AnEditorOpenedToAddOpensInItsFirstField) {
  forEachEditor(false, "add", [](CrudViewBase* view, const Editor& editor) {
    EXPECT_EQ(focused(), inputOf(view, editor.firstField));
  });
}

// View mode's fields are disabled and take no focus; "ویرایش" puts it in the first field it
// made editable, never in the id field "شناسه" nor on "ثبت" in its place, and a tall editor
// scrolled down to its buttons comes back up to that field.
TEST_F(FormFirstFocusTest, EditPutsTheFocusInTheFirstFieldItMadeEditable) {
  forEachEditor(true, "edit", [](CrudViewBase* view, const Editor& editor) {
    EXPECT_FALSE(view->form()->isAncestorOf(QApplication::focusWidget()))
        << "view mode: " << focused().toStdString();
    QScrollArea* scroll = view->crudTemplate()->scrollArea();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settleEvents();
    auto* edit = view->crudTemplate()->findChild<QAbstractButton*>("crudEdit");
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    settleEvents();
    ASSERT_TRUE(view->crudTemplate()->editMode());
    EXPECT_EQ(focused(), inputOf(view, editor.firstField));
    EXPECT_TRUE(wholeInView(view->field(editor.firstField), scroll)) << "the field is in view";
  });
}

}  // namespace
