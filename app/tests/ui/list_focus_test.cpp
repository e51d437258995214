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

const QSize kSmallestWindow(1200, 600);

class ListFocusTest : public ThemedHomeTest {
 protected:
  void SetUp() override {
    ThemedHomeTest::SetUp();
    ui = std::make_unique<HomeTestWindow>(kSmallestWindow);
    ui->app()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ui->app()));
    ui->choose(R::strings().cities);
    page = dynamic_cast<CitiesPage*>(ui->content());
    ASSERT_NE(page, nullptr);
    // Two table pages: ten rows, then one.
    for (int i = 1; i <= kCities; ++i) {
      auto city = std::make_shared<City>();
      city->name = QStringLiteral("شهر %1").arg(i);
      city->createdAt = QStringLiteral("2024-05-01 10:00:%1.000").arg(i, 2, 10, QChar('0'));
      page->cubit().database->add(city);
    }
    page->cubit().onInitSate();
    ASSERT_TRUE(eventually([&] { return page->listTemplate() && fadesEnded(ui->app()); }));
    settleEvents();
  }

  void TearDown() override {
    ui.reset();
    ThemedHomeTest::TearDown();
  }

  ListPageTemplate* shown() const { return page->listTemplate(); }
  PaginatedTable* table() const { return shown()->table(); }
  // The control of that name on the template shown now.
  QWidget* control(const char* name) const { return shown()->findChild<QWidget*>(name); }

  void focus(const char* name) {
    QWidget* target = control(name);
    ASSERT_NE(target, nullptr) << name;
    target->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return target->hasFocus(); })) << name;
  }

  static void press(Qt::Key key) {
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
    const std::string name = focused->objectName().isEmpty() ? focused->metaObject()->className()
                                                             : focused->objectName().toStdString();
    return name + (shown() && shown()->isAncestorOf(focused) ? " on the list" : " off the list");
  }

  void expectFocusOn(const char* name) const {
    QWidget* expected = control(name);
    ASSERT_NE(expected, nullptr) << name;
    EXPECT_EQ(QApplication::focusWidget(), expected)
        << "the focus is on " << focusHolder() << ", not on " << name;
  }

  static constexpr int kCities = 11;
  std::unique_ptr<HomeTestWindow> ui;
  CitiesPage* page = nullptr;
};

TEST_F(ListFocusTest, APageButtonThatTurnsDisabledHandsTheFocusToItsNeighbour) {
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
    table()->nextPage();
    focus("previousPage");
    // The last page's one record deleted in its editor, whose result the list takes in place:
    // one page is left while a page button holds the focus.
    page->cubit().anItemDeleted(page->cubit().itemsInDatabase()->back());
    settleEvents();
    ASSERT_EQ(table()->firstRowIndex(), 0);
    EXPECT_FALSE(control("previousPage")->isEnabled());
    EXPECT_FALSE(control("nextPage")->isEnabled());
    expectFocusOn("paginatedTableView");
  }
}

}  // namespace
