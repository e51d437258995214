#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "database/city_database.h"
#include "database/user_admin_database.h"
#include "focus_ring_check.h"
#include "my_app.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/crud_views/user_admin/user_admin_crud_view.h"
#include "pages/crud_views/user_admin/user_admin_rights_section.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "pages/login/login_page.h"
#include "pages/register_admin/register_admin_page.h"
#include "persian_typing.h"
#include "r.h"
#include "themed_home_test.h"
#include "widgets/crud_template.h"
#include "widgets/custom_toggle_buttons.h"
#include "widgets/drawer_menu.h"
#include "widgets/form.h"
#include "widgets/info_dialog.h"
#include "widgets/paginated_table.h"

// Return and the keypad's Enter press the focused control as Space does, in the window at its
// smallest size with the real pages: each control is brought on screen and focused, given one
// key, and what it did is looked at. A text field keeps its own Enter: the search field
// searches, an editor's or a start page's field submits nothing.
namespace {

const QSize kSmallestWindow(1200, 600);

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};

const Key kKeys[] = {{Qt::Key_Return, Qt::NoModifier, "Return"},
                     {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
                     {Qt::Key_Space, Qt::NoModifier, "Space"}};

// Which of the keys make the control act.
enum class ActsOn { everyKey, returnAndEnter, noKey };

bool acts(ActsOn on, Qt::Key key) {
  switch (on) {
    case ActsOn::everyKey:
      return true;
    case ActsOn::returnAndEnter:
      return key != Qt::Key_Space;
    case ActsOn::noKey:
      return false;
  }
  return false;
}

class KeyboardActivationTest : public ThemedHomeTest {
 protected:
  // One control: `reach` brings it on screen in a fresh window and returns it (null when it
  // cannot); `acted` tells whether the key did what the control does.
  struct Control {
    const char* name;
    std::function<QWidget*(HomeTestWindow&)> reach;
    std::function<bool(HomeTestWindow&)> acted;
    ActsOn on = ActsOn::everyKey;
  };

  void pressEach(const std::vector<Control>& controls) {
    for (const Control& control : controls) {
      for (const Key& key : kKeys) {
        SCOPED_TRACE(testing::Message() << key.name << " on " << control.name);
        clearStore();
        HomeTestWindow ui(kSmallestWindow);
        ui.app()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ui.app()));
        QWidget* target = control.reach(ui);
        ASSERT_NE(target, nullptr);
        settleEvents();
        target->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), target);
        ASSERT_FALSE(control.acted(ui)) << "acted before the key";
        QTest::keyClick(target, key.key, key.modifiers);
        settleEvents();
        if (acts(control.on, key.key))
          EXPECT_TRUE(eventually([&] { return control.acted(ui); }));
        else
          EXPECT_FALSE(control.acted(ui));
      }
    }
  }

  // Each case starts from empty registers.
  void clearStore() {
    for (const auto& city : db<CityDatabase>()->getAll())
      db<CityDatabase>()->deleteItem(city);
    for (const auto& other : db<UserAdminDatabase>()->getAll())
      db<UserAdminDatabase>()->deleteItem(other);
  }

  template <class Page>
  static Page* page(HomeTestWindow& ui) {
    return dynamic_cast<Page*>(ui.content());
  }

  static QAbstractButton* button(QWidget* root, const char* name) {
    for (auto* b : root->findChildren<QAbstractButton*>(name))
      if (b->isVisible())
        return b;
    return nullptr;
  }

  std::shared_ptr<City> storeCity(HomeTestWindow& ui, const QString& name) {
    auto city = storeListed<City>(ui, [&](City& c) { c.name = name; });
    settleEvents();
    return city;
  }

  size_t cities() { return db<CityDatabase>()->getAll().size(); }

  // A stored county's editor, in view mode.
  CityCrudView* cityEditor(HomeTestWindow& ui) {
    return storeCity(ui, QStringLiteral("اراک")) ? openEditor<City>(ui, true) : nullptr;
  }

  // The confirmation that the county's editor opens from "حذف", once it has the focus.
  NormalDialogRoute* confirmation(HomeTestWindow& ui) {
    CityCrudView* view = cityEditor(ui);
    QAbstractButton* remove = view ? button(view, "crudDelete") : nullptr;
    if (!remove)
      return nullptr;
    QTest::mouseClick(remove, Qt::LeftButton);
    NormalDialogRoute* route = view->crudTemplate()->deleteDialog();
    if (!route || !eventually([&] { return route->isAncestorOf(QApplication::focusWidget()); }))
      return nullptr;
    return route;
  }

  static NormalDialogRoute* openConfirmation(HomeTestWindow& ui) {
    auto* view = dynamic_cast<CrudViewBase*>(ui.content());
    return view ? view->crudTemplate()->deleteDialog() : nullptr;
  }
};

TEST_F(KeyboardActivationTest, TheDrawerAndTheListPageTakeEnterAsSpace) {
  const std::vector<Control> controls = {
      {"a drawer entry",
       [](HomeTestWindow& ui) -> QWidget* {
         ui.drawer()->setGroupExpanded(true);
         return ui.drawer()->entry(R::strings().cities);
       },
       [](HomeTestWindow& ui) { return page<CitiesPage>(ui) != nullptr; }},
      {"the drawer's group header", [](HomeTestWindow& ui) { return ui.drawer()->groupHeader(); },
       [](HomeTestWindow& ui) { return ui.drawer()->isGroupExpanded(); }},
      {"the list's \"اضافه کردن\"",
       [](HomeTestWindow& ui) -> QWidget* {
         ui.choose(R::strings().cities);
         auto* list = page<CitiesPage>(ui);
         return list ? button(list, "addButton") : nullptr;
       },
       [](HomeTestWindow& ui) { return page<CityCrudView>(ui) != nullptr; }},
      {"the list's \"انتخاب چند مورد\"",
       [](HomeTestWindow& ui) -> QWidget* {
         ui.choose(R::strings().cities);
         auto* list = page<CitiesPage>(ui);
         return list ? button(list, "selectItemsButton") : nullptr;
       },
       [](HomeTestWindow& ui) {
         auto* list = page<CitiesPage>(ui);
         return list && list->findChild<PaginatedTable*>()->showsCheckboxColumn();
       }},
      {"the table footer's next page",
       [this](HomeTestWindow& ui) -> QWidget* {
         for (int i = 0; i < 12; ++i) {
           auto city = std::make_shared<City>();
           city->name = QString::number(i);
           db<CityDatabase>()->add(city);
         }
         ui.choose(R::strings().cities);
         auto* list = page<CitiesPage>(ui);
         return list ? list->findChild<QWidget*>("nextPage") : nullptr;
       },
       [](HomeTestWindow& ui) {
         return page<CitiesPage>(ui)->findChild<PaginatedTable*>()->firstRowIndex() > 0;
       }},
      // Its own Enter searches; Space only types.
      {"the search field",
       [this](HomeTestWindow& ui) -> QWidget* {
         if (!storeCity(ui, QStringLiteral("اراک")) || !storeCity(ui, QStringLiteral("قم")))
           return nullptr;
         auto* field = page<CitiesPage>(ui)->findChild<QLineEdit*>("searchField");
         typeText(field, QStringLiteral("قم"));
         return field;
       },
       [](HomeTestWindow& ui) {
         return page<CitiesPage>(ui)->cubit().state().source->rowCount() == 1;
       },
       ActsOn::returnAndEnter},
  };
  pressEach(controls);
}

TEST_F(KeyboardActivationTest, TheEditorsButtonsTakeEnterAsSpaceAndItsFieldsSubmitNothing) {
  const auto addEditorField = [this](HomeTestWindow& ui) -> QWidget* {
    auto* view = openEditor<City>(ui, false);
    auto* name = view ? view->findChild<QLineEdit*>("textField:name.input") : nullptr;
    if (name)
      typeText(name, QStringLiteral("کرج"));
    return name;
  };
  const std::vector<Control> controls = {
      {"the editor's \"بازگشت\"",
       [this](HomeTestWindow& ui) -> QWidget* {
         auto* view = openEditor<City>(ui, false);
         return view ? button(view, "crudBack") : nullptr;
       },
       [](HomeTestWindow& ui) { return page<CitiesPage>(ui) != nullptr; }},
      {"the editor's \"اضافه کردن\"",
       [&](HomeTestWindow& ui) -> QWidget* {
         QWidget* field = addEditorField(ui);
         return field ? button(page<CityCrudView>(ui), "crudAdd") : nullptr;
       },
       [this](HomeTestWindow&) { return cities() == 1; }},
      {"the editor's \"ویرایش\"",
       [this](HomeTestWindow& ui) -> QWidget* {
         CityCrudView* view = cityEditor(ui);
         return view ? button(view, "crudEdit") : nullptr;
       },
       [](HomeTestWindow& ui) {
         auto* view = page<CityCrudView>(ui);
         return view && view->crudTemplate()->editMode();
       }},
      {"the editor's \"ثبت\"",
       [this](HomeTestWindow& ui) -> QWidget* {
         CityCrudView* view = cityEditor(ui);
         QAbstractButton* edit = view ? button(view, "crudEdit") : nullptr;
         if (!edit)
           return nullptr;
         QTest::mouseClick(edit, Qt::LeftButton);
         settleEvents();
         return button(view, "crudSave");
       },
       [](HomeTestWindow& ui) { return page<CitiesPage>(ui) != nullptr; }},
      {"the editor's \"حذف\"",
       [this](HomeTestWindow& ui) -> QWidget* {
         CityCrudView* view = cityEditor(ui);
         return view ? button(view, "crudDelete") : nullptr;
       },
       [](HomeTestWindow& ui) { return openConfirmation(ui) != nullptr; }},
      // Enter in a field submits no form: nothing added, no field's message shown.
      {"a field of the editor in add mode", addEditorField,
       [this](HomeTestWindow& ui) {
         auto* view = page<CityCrudView>(ui);
         return cities() != 0 || !view || !view->form()->fields().front()->errorText().isEmpty();
       },
       ActsOn::noKey},
  };
  pressEach(controls);
}

TEST_F(KeyboardActivationTest, TheConfirmationsButtonsTakeEnterAsSpace) {
  const std::vector<Control> controls = {
      {"the confirmation's \"خیر\"",
       [this](HomeTestWindow& ui) -> QWidget* {
         NormalDialogRoute* route = confirmation(ui);
         return route ? route->dialog()->findChild<QWidget*>("infoDialogNo") : nullptr;
       },
       [this](HomeTestWindow& ui) {
         return !openConfirmation(ui) && page<CityCrudView>(ui) && cities() == 1;
       }},
      {"the confirmation's \"بله\"",
       [this](HomeTestWindow& ui) -> QWidget* {
         NormalDialogRoute* route = confirmation(ui);
         return route ? route->dialog()->findChild<QWidget*>("infoDialogYes") : nullptr;
       },
       [this](HomeTestWindow&) { return cities() == 0; }},
  };
  pressEach(controls);
}

TEST_F(KeyboardActivationTest, ARightsToggleTakesEnterAsSpace) {
  auto toggle = [](HomeTestWindow& ui) -> QPushButton* {
    auto* view = page<UserAdminCrudView>(ui);
    CustomToggleButtons* pair = view && view->rightsSection()
                                    ? view->rightsSection()->toggles(R::strings().cities)
                                    : nullptr;
    return pair ? pair->button(1) : nullptr;
  };
  bool wasOn = false;
  const std::vector<Control> controls = {
      {"the write toggle of a register",
       [&](HomeTestWindow& ui) -> QWidget* {
         if (!storeListed<UserAdmin>(ui, [](UserAdmin& a) { a.username = QStringLiteral("bob"); }))
           return nullptr;
         auto* view = openEditor<UserAdmin>(ui, true);
         QAbstractButton* edit = view ? button(view, "crudEdit") : nullptr;
         if (!edit)
           return nullptr;
         QTest::mouseClick(edit, Qt::LeftButton);
         settleEvents();
         QPushButton* write = toggle(ui);
         if (write)
           wasOn = write->isChecked();
         return write;
       },
       [&](HomeTestWindow& ui) { return toggle(ui)->isChecked() != wasOn; }},
  };
  pressEach(controls);
}

// The start pages stand alone in the window, as the splash page leaves them.
TEST_F(KeyboardActivationTest, TheStartPagesButtonsTakeEnterAsSpaceAndTheirFieldsSubmitNothing) {
  // The blank fields' messages show when the form is submitted.
  const auto anyMessage = [](QWidget* page) {
    for (FormField* field : page->findChildren<FormField*>())
      if (!field->errorText().isEmpty())
        return true;
    return false;
  };

  const struct {
    const char* name;
    std::function<QWidget*()> page;
    QString control;  // the object name
    bool isField;
  } controls[] = {
      {"\"ثبت نام\"", [] { return new RegisterAdminPage; }, "button:ثبت نام", false},
      {"\"ورود\"", [] { return new LoginPage; }, "button:ورود", false},
      {"the registration's first name", [] { return new RegisterAdminPage; }, "textField:نام.input",
       true},
      {"the sign-in's password", [] { return new LoginPage; }, "passwordField:رمزعبور.input", true},
  };
  for (const auto& control : controls) {
    for (const Key& key : kKeys) {
      SCOPED_TRACE(testing::Message() << key.name << " on " << control.name);
      MyApp app(control.page());
      app.resize(kSmallestWindow);
      app.show();
      app.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&app));
      ASSERT_TRUE(eventually([&] { return fadesEnded(&app); }));
      auto* target = app.findChild<QWidget*>(control.control);
      ASSERT_NE(target, nullptr);
      target->setFocus(Qt::TabFocusReason);
      if (control.isField)
        typeText(target, QStringLiteral("abc"));
      ASSERT_FALSE(anyMessage(&app));
      QTest::keyClick(target, key.key, key.modifiers);
      settleEvents();
      EXPECT_EQ(anyMessage(&app), !control.isField);
    }
  }
}

}  // namespace
