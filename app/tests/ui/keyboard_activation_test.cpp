#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "active_window.h"
#include "database/city_database.h"
#include "database/user_admin_database.h"
#include "focus_ring_check.h"
#include "models/custom_file.h"
#include "my_app.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/crud_views/user_admin/user_admin_crud_view.h"
#include "pages/crud_views/user_admin/user_admin_rights_section.h"
#include "pages/list_pages/circulars/circulars_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "pages/login/login_page.h"
#include "pages/register_admin/register_admin_page.h"
#include "persian_typing.h"
#include "platform/file_picker.h"
#include "r.h"
#include "themed_home_test.h"
#include "widgets/crud_template.h"
#include "widgets/custom_elevated_icon_button.h"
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
        ASSERT_TRUE(activated(ui.app()));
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

  // The counties' list with more records than its first page holds.
  void moreCitiesThanAPage(HomeTestWindow& ui) {
    for (int i = 0; i < 12; ++i) {
      auto city = std::make_shared<City>();
      city->name = QString::number(i);
      db<CityDatabase>()->add(city);
    }
    ui.choose(R::strings().cities);
  }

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

  // A start page alone in the window, as the splash page leaves it; null when it does not
  // settle.
  static std::unique_ptr<MyApp> startPage(QWidget* page) {
    auto app = std::make_unique<MyApp>(page);
    app->resize(kSmallestWindow);
    app->show();
    if (!activated(app.get()) || !eventually([&] { return fadesEnded(app.get()); }))
      return nullptr;
    return app;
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
         moreCitiesThanAPage(ui);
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
      const std::unique_ptr<MyApp> app = startPage(control.page());
      ASSERT_NE(app, nullptr);
      auto* target = app->findChild<QWidget*>(control.control);
      ASSERT_NE(target, nullptr);
      target->setFocus(Qt::TabFocusReason);
      if (control.isField)
        typeText(target, QStringLiteral("abc"));
      ASSERT_FALSE(anyMessage(app.get()));
      QTest::keyClick(target, key.key, key.modifiers);
      settleEvents();
      EXPECT_EQ(anyMessage(app.get()), !control.isField);
    }
  }
}

// What one key did on a button: the button's own signals, and the menu or list it opened.
struct Outcome {
  qsizetype pressed = 0;
  qsizetype released = 0;
  qsizetype clicked = 0;
  qsizetype toggled = 0;
  QString popup;

  bool operator==(const Outcome&) const = default;
  bool acted() const { return clicked > 0 || !popup.isEmpty(); }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "pressed " << o.pressed << ", released " << o.released << ", clicked " << o.clicked
             << ", toggled " << o.toggled << ", popup '" << o.popup.toStdString() << "'";
}

// Gives the focused `button` one key; a popup that it opens (a menu runs its own loop) is
// noted and closed once its window has the focus. The platform gives a popup's window the
// focus a moment after it shows; a popup closed before that still has its window activated
// afterwards, which takes the focus from the main window, and the button, still down while
// its menu runs, reports a release. Whether that came first depended on the machine's speed.
Outcome keyOn(QAbstractButton* button, const Key& key) {
  QSignalSpy pressed(button, &QAbstractButton::pressed);
  QSignalSpy released(button, &QAbstractButton::released);
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  QSignalSpy toggled(button, &QAbstractButton::toggled);
  Outcome outcome;
  QTimer closer;
  QDeadlineTimer giveUp(5000);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
      return;
    const bool focused = QGuiApplication::focusWindow() == popup->windowHandle();
    if (!focused && !giveUp.hasExpired())
      return;
    if (!focused)
      ADD_FAILURE() << "the popup's window never took the focus";
    outcome.popup = popup->objectName();
    popup->close();
  });
  closer.start(0);
  QTest::keyClick(button, key.key, key.modifiers);
  settleEvents();
  closer.stop();
  outcome.pressed = pressed.count();
  outcome.released = released.count();
  outcome.clicked = clicked.count();
  outcome.toggled = toggled.count();
  return outcome;
}

// Every button that Tab can reach on a page, each in a fresh window: Return and the keypad's
// Enter do on it just what Space does.
class EveryButtonTest : public KeyboardActivationTest {
 protected:
  // Opens the page in a fresh window, kept in `window`, and gives the part whose buttons are
  // walked.
  using Scene = std::function<QWidget*(std::shared_ptr<void>& window)>;

  static QList<QAbstractButton*> buttonsOf(QWidget* root) {
    QList<QAbstractButton*> found;
    for (auto* b : root->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
        found << b;
    return found;
  }

  void walk(const Scene& scene) {
    qsizetype count = 0;
    QStringList names;
    {
      std::shared_ptr<void> window;
      QWidget* root = scene(window);
      ASSERT_NE(root, nullptr);
      for (QAbstractButton* b : buttonsOf(root))
        names << b->objectName();
      count = names.size();
    }
    ASSERT_GT(count, 0);
    for (qsizetype i = 0; i < count; ++i) {
      SCOPED_TRACE(testing::Message() << "button " << i << " " << names[i].toStdString());
      std::vector<Outcome> outcomes;
      for (const Key& key : kKeys) {
        clearStore();
        std::shared_ptr<void> window;
        QWidget* root = scene(window);
        ASSERT_NE(root, nullptr);
        const QList<QAbstractButton*> buttons = buttonsOf(root);
        ASSERT_EQ(buttons.size(), count);
        QAbstractButton* button = buttons[i];
        ASSERT_EQ(button->objectName(), names[i]);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        outcomes.push_back(keyOn(button, key));
      }
      const Outcome& bySpace = outcomes.back();
      EXPECT_TRUE(bySpace.acted()) << "Space did nothing: " << bySpace;
      for (size_t k = 0; k + 1 < outcomes.size(); ++k)
        EXPECT_EQ(outcomes[k], bySpace) << kKeys[k].name << " did not act as Space";
    }
  }

  template <class Page>
  static Scene start() {
    return [](std::shared_ptr<void>& window) -> QWidget* {
      auto app = startPage(new Page);
      QWidget* root = app.get();
      window = std::move(app);
      return root;
    };
  }

  // The home window, `reach` then bringing up what is walked in it.
  Scene home(std::function<QWidget*(HomeTestWindow&)> reach) {
    return [reach](std::shared_ptr<void>& window) -> QWidget* {
      auto ui = std::make_shared<HomeTestWindow>(kSmallestWindow);
      window = ui;
      if (!activated(ui->app()))
        return nullptr;
      QWidget* root = reach(*ui);
      settleEvents();
      return root;
    };
  }
};

TEST_F(EveryButtonTest, OnTheStartPages) {
  walk(start<RegisterAdminPage>());
  walk(start<LoginPage>());
}

// The drawer, its group open, and the app bar, whose name opens its menu.
TEST_F(EveryButtonTest, OnTheHomePage) {
  walk(home([](HomeTestWindow& ui) -> QWidget* {
    ui.drawer()->setGroupExpanded(true);
    return ui.app();
  }));
}

// More records than a page holds, so that the footer's next page acts.
TEST_F(EveryButtonTest, OnAListPage) {
  walk(home([this](HomeTestWindow& ui) -> QWidget* {
    moreCitiesThanAPage(ui);
    return page<CitiesPage>(ui);
  }));
}

// A stored circular with its document, in edit mode: the frame's buttons and the
// attachment row's. The file picker answers that nothing was picked.
TEST_F(EveryButtonTest, OnAnEditor) {
  FilePicker::answerPicksForTesting({});
  walk(home([this](HomeTestWindow& ui) -> QWidget* {
    const auto stored = storeListed<Circular>(ui, [](Circular& circular) {
      circular.file = CustomFile::init("2024-05-01 10:00:00.000", 1, QStringLiteral("بخشنامه.pdf"),
                                       QStringLiteral("2024-05-01 10-00-00 بخشنامه.pdf"),
                                       "2024-05-01 10:00:00.000");
    });
    auto* view = stored ? openEditor<Circular>(ui, true) : nullptr;
    QAbstractButton* edit = view ? button(view, "crudEdit") : nullptr;
    if (!edit)
      return nullptr;
    QTest::mouseClick(edit, Qt::LeftButton);
    return view;
  }));
  FilePicker::stopAnsweringForTesting();
}

// Records the keys that reach it.
class KeyLog : public QObject {
 public:
  QList<int> keys;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
      keys << static_cast<QKeyEvent*>(event)->key();
    return false;
  }
};

// A button leaves an auto-repeated Space unaccepted; the Space given for Return or Enter
// stops at it all the same and never reaches its parents, and the key it stood for neither.
TEST(EnterAsSpaceTest, TheSpaceGivenForReturnStopsAtTheButton) {
  const struct {
    const char* name;
    std::function<QAbstractButton*(QWidget*)> make;
  } buttons[] = {
      {"a plain push button", [](QWidget* parent) { return new QPushButton("ok", parent); }},
      {"an elevated icon button",
       [](QWidget* parent) {
         return new CustomElevatedIconButton(
             std::nullopt, QIcon(), "ok", [] {}, parent);
       }},
  };
  for (const auto& b : buttons) {
    for (const Key& key : {kKeys[0], kKeys[1]}) {
      SCOPED_TRACE(testing::Message() << key.name << " on " << b.name);
      QWidget parent;
      QAbstractButton* button = b.make(&parent);
      KeyLog log;
      parent.installEventFilter(&log);
      parent.show();
      ASSERT_TRUE(activated(&parent));
      button->setFocus(Qt::TabFocusReason);
      QSignalSpy clicked(button, &QAbstractButton::clicked);
      QTest::keyPress(button, key.key, key.modifiers);
      for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent again(QEvent::KeyPress, key.key, key.modifiers, QStringLiteral("\r"), true);
        QApplication::sendEvent(button, &again);
      }
      QTest::keyRelease(button, key.key, key.modifiers);
      EXPECT_EQ(clicked.count(), 1);
      EXPECT_EQ(log.keys, QList<int>()) << "keys reached the parent";
    }
  }
}

}  // namespace
