/*
 * Opens the delete confirmation from a city editor and from the cities list page. For each of four
 * focus places it presses Escape, then checks that the dialog went away while the stored cities,
 * and for the editor the pop result, stay unchanged. escapeCloses places the focus and sends the
 * key to whatever holds it, falling back to the window. A further editor test checks that neither
 * Tab nor setFocus calls can move the focus outside the dialog until it is dismissed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>

#include "active_window.h"
#include "crud_test_window.h"
#include "database/city_database.h"
#include "list_test_window.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/list_pages/cities/cities_page.h"
#include "r.h"
#include "widgets/crud_template.h"
#include "widgets/info_dialog.h"
#include "widgets/text_field_normal.h"

// Escape closes the delete confirmation as a tap on the barrier does, wherever the focus is:
// in the dialog, on one of its buttons, in a field under the barrier, or nowhere.
namespace {

enum class FocusOn { dialog, noButton, fieldBelow, nothing };

const FocusOn kPlaces[] = {FocusOn::dialog, FocusOn::noButton, FocusOn::fieldBelow,
                           FocusOn::nothing};

// Gives SCOPED_TRACE a label; the final return is reached only for a value outside the enum.
const char* name(FocusOn place) {
  switch (place) {
    case FocusOn::dialog:
      return "the dialog";
    case FocusOn::noButton:
      return "its no button";
    case FocusOn::fieldBelow:
      return "a field under the barrier";
    case FocusOn::nothing:
      return "nothing";
  }
  return "";
}

// Puts the focus at `place`, presses Escape there, and tells whether the dialog closed.
bool escapeCloses(QWidget* window, NormalDialogRoute* shown, QWidget* fieldBelow, FocusOn place) {
  // A QPointer lets the wait see the route become null when it is deleted, instead of holding a
  // dangling pointer.
  QPointer<NormalDialogRoute> route = shown;
  // Key events need an active window; if activation fails, the dialog counts as not closed.
  if (!activated(window))
    return false;
  switch (place) {
    case FocusOn::dialog:
      break;  // where it goes when the dialog opens
    case FocusOn::noButton:
      route->dialog()->findChild<QWidget*>("infoDialogNo")->setFocus();
      break;
    case FocusOn::fieldBelow:
      fieldBelow->setFocus();  // taken back by the dialog at once
      break;
    case FocusOn::nothing:
      if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
      break;
  }
  QApplication::processEvents();
  // With nothing focused, the key goes to the window itself.
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
  QTest::keyClick(target, Qt::Key_Escape);
  // qWaitFor keeps processing events until the route is deleted or its default timeout passes.
  return QTest::qWaitFor([&] { return route.isNull(); });
}

class EditorConfirmationTest : public EditorWindow {};

TEST_F(EditorConfirmationTest, EscapeClosesItWithoutDeleting) {
  auto city = std::make_shared<City>();
  city->name = "اراک";
  db<CityDatabase>()->add(city);
  // Each round opens a new editor, then pops it and clears result, so the one stored city serves
  // all four places.
  for (FocusOn place : kPlaces) {
    SCOPED_TRACE(name(place));
    auto* view = open<CityCrudView>(false, db<CityDatabase>()->getAll().front());
    auto* remove = view->findChild<QAbstractButton*>("crudDelete");
    ASSERT_TRUE(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    NormalDialogRoute* route = view->crudTemplate()->deleteDialog();
    ASSERT_TRUE(route);
    auto* field = view->findChild<TextFieldNormal*>();
    ASSERT_TRUE(field);
    EXPECT_TRUE(escapeCloses(&window, route, field->editor(), place));
    EXPECT_EQ(db<CityDatabase>()->getAll().size(), 1u);
    EXPECT_FALSE(result.has_value()) << "the editor stays open";
    navigator->pop();
    QApplication::processEvents();
    result.reset();
  }
}

// While the confirmation shows, neither Tab nor a call puts the focus under the barrier.
TEST_F(EditorConfirmationTest, TheFocusStaysInTheDialog) {
  auto city = std::make_shared<City>();
  city->name = "اراک";
  db<CityDatabase>()->add(city);
  auto* view = open<CityCrudView>(false, db<CityDatabase>()->getAll().front());
  ASSERT_TRUE(activated(&window));
  auto* remove = view->findChild<QAbstractButton*>("crudDelete");
  ASSERT_TRUE(remove);
  QTest::mouseClick(remove, Qt::LeftButton);
  QPointer<NormalDialogRoute> route = view->crudTemplate()->deleteDialog();
  ASSERT_TRUE(route);
  const auto insideDialog = [&] {
    QWidget* focused = QApplication::focusWidget();
    return focused && route->isAncestorOf(focused);
  };
  // The focus reaches the dialog on a later turn, so the test waits for it before pressing keys.
  ASSERT_TRUE(QTest::qWaitFor(insideDialog));
  // Each of the six Tabs must leave the focus inside the route, so the tab order never reaches the
  // editor below.
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(insideDialog()) << "after Tab " << i + 1;
  }
  remove->setFocus();  // under the barrier, where Enter would open a second confirmation
  EXPECT_TRUE(insideDialog());
  route->dismiss();
  QApplication::processEvents();
  remove->setFocus();
  EXPECT_TRUE(remove->hasFocus()) << "free once it closed";
}

// Registers an administrator so the page's rights checks pass. TearDown destroys the window before
// the base class tears down the databases.
class ListConfirmationTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ServiceLocator::instance().registerSingleton<UserAdmin>(std::make_shared<UserAdmin>());
  }
  void TearDown() override {
    ui.reset();
    DatabaseTest::TearDown();
  }
  std::unique_ptr<ListTestWindow> ui = std::make_unique<ListTestWindow>();
};

TEST_F(ListConfirmationTest, EscapeClosesItWithoutDeleting) {
  auto city = std::make_shared<City>();
  city->name = "اراک";
  db<CityDatabase>()->add(city);
  auto* page = ui->open<CitiesPage>();
  for (FocusOn place : kPlaces) {
    SCOPED_TRACE(name(place));
    ASSERT_TRUE(page->listTemplate());
    // Marks the first item selected directly in the cubit's data so that Delete has a target.
    page->cubit().itemsInDatabase()->front()->selected = true;
    // Finds the delete button by its label text rather than by object name.
    auto* remove = ListTestWindow::button(page, R::strings().deleteText);
    ASSERT_TRUE(remove);
    remove->click();
    NormalDialogRoute* route = page->deleteDialog();
    ASSERT_TRUE(route);
    auto* search = page->findChild<QLineEdit*>("searchField");
    ASSERT_TRUE(search);
    // The search field plays the role of the field under the barrier, and the page's top-level
    // window receives the keys.
    EXPECT_TRUE(escapeCloses(page->window(), route, search, place));
    EXPECT_EQ(db<CityDatabase>()->getAll().size(), 1u);
    // Both the database and the cubit's in-memory list must still hold the one city.
    EXPECT_EQ(page->cubit().itemsInDatabase()->size(), 1u);
  }
}

}  // namespace
