/*
 * Drives the real cities page of the home window by keyboard and checks where focus lands. SetUp
 * chooses the cities entry, adds eleven cities to the page's database, reinitialises the cubit and
 * waits until a template is shown and every fade has ended. The helpers look controls up by object
 * name on the template shown now, set focus as Tab would, press keys on whatever holds the focus
 * and then settle events, and describe the focus holder for failure messages. The first test runs
 * a table of actions in order, each one starting from the state the previous one left (search
 * text, select mode); after each it checks whether the template was rebuilt and which control
 * holds the focus. The second test pages forward and back and then deletes a record so that one
 * page is left. Chosen states are saved as pictures.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "focus_ring_check.h"
#include "pages/list_pages/cities/cities_page.h"
#include "persian_typing.h"
#include "r.h"
#include "themed_home_test.h"
#include "widgets/info_dialog.h"
#include "widgets/list_page_template.h"
#include "widgets/paginated_table.h"

// Where the keyboard's focus lands when a list page builds its template anew or its table
// changes page, in the window at its smallest size with the real cities page: on the control
// that was pressed, or on its neighbour when that control turned disabled; never on the app
// bar.
namespace {

class ListFocusTest : public ActiveHomeWindowTest {
 protected:
  void SetUp() override {
    ActiveHomeWindowTest::SetUp();
    // A fatal failure in the base SetUp leaves no usable window, so SetUp stops here.
    if (HasFatalFailure())
      return;
    ui->choose(R::strings().cities);
    // The cast makes the assertion fail if the content shown is not the cities page.
    page = dynamic_cast<CitiesPage*>(ui->content());
    ASSERT_NE(page, nullptr);
    // Two table pages: ten rows, then one.
    for (int i = 1; i <= kCities; ++i) {
      auto city = std::make_shared<City>();
      city->name = QStringLiteral("شهر %1").arg(i);
      // The seconds field is the index padded to two digits, so 3 becomes 03 and each city gets a
      // distinct timestamp.
      city->createdAt = QStringLiteral("2024-05-01 10:00:%1.000").arg(i, 2, 10, QChar('0'));
      page->cubit().database->add(city);
    }
    // Reloads the page so it lists the cities just added; the wait below covers the template this
    // builds and its fade.
    page->cubit().onInitSate();
    ASSERT_TRUE(eventually([&] { return page->listTemplate() && fadesEnded(ui->app()); }));
    settleEvents();
  }

  // Looked up on each call, because a rebuild replaces the template and a cached pointer would
  // point at the old one.
  ListPageTemplate* shown() const { return page->listTemplate(); }
  PaginatedTable* table() const { return shown()->table(); }
  // The control of that name on the template shown now.
  QWidget* control(const char* name) const { return shown()->findChild<QWidget*>(name); }

  void focus(const char* name) {
    QWidget* target = control(name);
    ASSERT_NE(target, nullptr) << name;
    target->setFocus(Qt::TabFocusReason);
    // Focus can arrive only after queued events, so this polls rather than checking once.
    ASSERT_TRUE(eventually([&] { return target->hasFocus(); })) << name;
  }

  static void press(Qt::Key key) {
    // The key goes to whatever holds the focus now, as a user's key would. Settling lets any
    // rebuild and focus move finish before the next check.
    QTest::keyClick(QApplication::focusWidget(), key);
    settleEvents();
  }

  void setSearchText(const QString& text) {
    auto* field = qobject_cast<QLineEdit*>(control("searchField"));
    ASSERT_NE(field, nullptr);
    field->clear();
    typeText(field, text);
  }

  // Where the focus is, for a failure's message.
  std::string focusHolder() const {
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
      return "nothing";
    // An unnamed widget is described by its class name.
    const std::string name = focused->objectName().isEmpty() ? focused->metaObject()->className()
                                                             : focused->objectName().toStdString();
    // Tells whether the holder is inside the template shown now, e.g. "deleteButton off the list"
    // when focus went elsewhere.
    return name + (shown() && shown()->isAncestorOf(focused) ? " on the list" : " off the list");
  }

  void expectFocusOn(const char* name) const {
    QWidget* expected = control(name);
    ASSERT_NE(expected, nullptr) << name;
    EXPECT_EQ(QApplication::focusWidget(), expected)
        << "the focus is on " << focusHolder() << ", not on " << name;
  }

  // With ten rows per page, eleven cities give two table pages.
  static constexpr int kCities = 11;
  CitiesPage* page = nullptr;
};

// One step of the first test: act drives the keyboard, rebuildsTheTemplate says whether the
// template shown afterwards must be a different object, and focusAfter is the object name that
// must then hold the focus.
struct ListAction {
  const char* name;
  std::function<void()> act;
  bool rebuildsTheTemplate;
  const char* focusAfter;
  const char* picture = nullptr;  // kept for a person to look at
};

TEST_F(ListFocusTest, TheControlThatActedKeepsTheFocusWhetherOrNotTheListIsBuiltAnew) {
  const ListAction actions[] = {
      {"Enter in the field with a text",
       [this] {
         setSearchText("3");
         focus("searchField");
         press(Qt::Key_Return);
       },
       false, "searchField"},
      {"Enter in the emptied field",
       [this] {
         // An emptied search reloads, so this step expects a new template and the focus carried
         // over onto its search field.
         setSearchText("");
         focus("searchField");
         press(Qt::Key_Return);
       },
       true, "searchField", "list-focus-emptied-search.png"},
      {"the search button with a text",
       [this] {
         setSearchText("3");
         focus("searchButton");
         press(Qt::Key_Space);
       },
       false, "searchButton"},
      {"the search button with the field empty",
       [this] {
         setSearchText("");
         focus("searchButton");
         press(Qt::Key_Space);
       },
       true, "searchButton"},
      {"another number of rows per page",
       [this] {
         focus("rowsPerPage");
         // Down in the combo box picks the next size, and the check expects 20.
         press(Qt::Key_Down);
         EXPECT_EQ(table()->rowsPerPage(), 20);
       },
       false, "rowsPerPage"},
      {"\"انتخاب چند مورد\"",
       [this] {
         focus("selectItemsButton");
         press(Qt::Key_Space);
         EXPECT_TRUE(shown()->selectMode());
       },
       false, "selectItemsButton"},
      {"a delete of the selected rows, confirmed",
       [this] {
         // Relies on the step before having turned select mode on.
         ASSERT_TRUE(shown()->selectMode());
         focus("paginatedTableView");
         // Space toggles the current row's box, Down moves to the next row and Space toggles that
         // one, so two rows end up selected.
         press(Qt::Key_Space);
         press(Qt::Key_Down);
         press(Qt::Key_Space);
         ASSERT_EQ(table()->source()->selectedRowCount(), 2);
         focus("deleteButton");
         press(Qt::Key_Space);
         ASSERT_TRUE(page->deleteDialog());
         // The dialog opens with focus on its first button; Tab moves it to the confirming one.
         press(Qt::Key_Tab);  // from "خیر" to "بله"
         press(Qt::Key_Space);
         // The confirmed delete removes both selected cities, leaving nine.
         EXPECT_EQ(page->cubit().itemsInDatabase()->size(), std::size_t(kCities - 2));
       },
       true, "deleteButton", "list-focus-after-delete.png"},
  };
  for (const ListAction& action : actions) {
    SCOPED_TRACE(action.name);
    // Kept only for the pointer comparison after act; it is never dereferenced.
    const ListPageTemplate* before = shown();
    action.act();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown() != before, action.rebuildsTheTemplate);
    expectFocusOn(action.focusAfter);
    if (action.picture) {
      EXPECT_TRUE(keepPicture(ui->app(), action.picture));
    }
  }
}

TEST_F(ListFocusTest, APageButtonThatTurnsDisabledHandsTheFocusToItsNeighbour) {
  // Each step presses a page button and expects it to turn disabled at that end of the table and
  // pass focus to the other page button.
  const struct {
    const char* name;
    const char* pressed;
    int firstRowAfter;
    const char* focusAfter;
    const char* picture;
  } steps[] = {
      {"\"Next page\" to the last page", "nextPage", 10, "previousPage",
       "list-focus-last-page.png"},
      {"\"Previous page\" to the first page", "previousPage", 0, "nextPage", nullptr},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    focus(step.pressed);
    press(Qt::Key_Space);
    ASSERT_EQ(table()->firstRowIndex(), step.firstRowAfter);
    EXPECT_FALSE(control(step.pressed)->isEnabled());
    expectFocusOn(step.focusAfter);
    if (step.picture) {
      EXPECT_TRUE(keepPicture(ui->app(), step.picture));
    }
  }
  {
    SCOPED_TRACE("one page left");
    // Moves to the last page directly so that previous page is enabled and can take the focus.
    table()->nextPage();
    focus("previousPage");
    // The last page's one record deleted in its editor, whose result the list takes in place:
    // one page is left while a page button holds the focus.
    page->cubit().anItemDeleted(page->cubit().itemsInDatabase()->back());
    settleEvents();
    // Ten records leave one page, so both page buttons are disabled and focus falls to the table
    // view.
    ASSERT_EQ(table()->firstRowIndex(), 0);
    EXPECT_FALSE(control("previousPage")->isEnabled());
    EXPECT_FALSE(control("nextPage")->isEnabled());
    expectFocusOn("paginatedTableView");
  }
}

}  // namespace
