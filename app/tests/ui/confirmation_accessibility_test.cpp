/*
 * Checks that the delete confirmation, whether the city editor's delete button or the city list's
 * delete button opened it, is a dialog to accessibility, named by the delete question. Each opener
 * runs in a fresh smallest window holding one stored city, and the test waits until the focus lies
 * inside the route. It then reads the role and name of the route's dialog. Last, it climbs from
 * the focused button's interface through its parents to the first Dialog role and expects that to
 * be the same dialog object.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <functional>

#include "active_window.h"
#include "focus_ring_check.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/list_pages/cities/cities_page.h"
#include "r.h"
#include "themed_home_test.h"
#include "widgets/crud_template.h"
#include "widgets/info_dialog.h"

// The delete confirmation as a screen reader meets it, whether the editor or the list opened
// it: from the button that has the focus up through the accessibility tree, the first dialog
// is the confirmation, named by its question.
namespace {

class ConfirmationAccessibilityTest : public ThemedHomeTest {};

TEST_F(ConfirmationAccessibilityTest, ItIsADialogNamedByItsQuestion) {
  const struct {
    const char* opener;
    // Returns the opened route, or null when the view, page or button is not found; the loop then
    // stops at the ASSERT_NE on the route.
    std::function<NormalDialogRoute*(HomeTestWindow&)> open;
  } openers[] = {
      {"the editor's \"حذف\"",
       [this](HomeTestWindow& ui) -> NormalDialogRoute* {
         auto* view = openEditor<City>(ui, true);
         auto* remove =
             view ? view->crudTemplate()->findChild<QAbstractButton*>("crudDelete") : nullptr;
         if (!remove)
           return nullptr;
         QTest::mouseClick(remove, Qt::LeftButton);
         return view->crudTemplate()->deleteDialog();
       }},
      {"the list's \"حذف\"",
       [](HomeTestWindow& ui) -> NormalDialogRoute* {
         auto* page = dynamic_cast<CitiesPage*>(ui.content());
         if (!page)
           return nullptr;
         // The list's delete works on selected rows, so the first stored item is marked selected
         // before the click; front() relies on the city stored just before open runs.
         page->cubit().itemsInDatabase()->front()->selected = true;
         auto* remove = page->findChild<QAbstractButton*>("deleteButton");
         if (!remove)
           return nullptr;
         QTest::mouseClick(remove, Qt::LeftButton);
         return page->deleteDialog();
       }},
  };
  for (const auto& opener : openers) {
    SCOPED_TRACE(opener.opener);
    HomeTestWindow ui(kSmallestWindow);
    ASSERT_TRUE(activated(ui.app()));
    ASSERT_TRUE(storeListed<City>(ui, [](City& city) { city.name = QStringLiteral("اراک"); }));
    settleEvents();
    NormalDialogRoute* route = opener.open(ui);
    ASSERT_NE(route, nullptr);
    // The focus enters the dialog only after the click's events are handled, so checking the
    // focused button's name any earlier could read a widget outside the dialog.
    ASSERT_TRUE(eventually([&] { return route->isAncestorOf(QApplication::focusWidget()); }));

    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(route->dialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), R::strings().deleteQuestion);
    // Pins the question text itself, so a changed string fails here rather than passing by
    // matching itself at the line above.
    EXPECT_EQ(R::strings().deleteQuestion, QStringLiteral("آیا از حذف اطمینان دارید؟"));

    // Where the keyboard is, "خیر", lies in that dialog.
    QAccessibleInterface* at = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->text(QAccessible::Name), QStringLiteral("خیر"));
    // Parents are followed until a Dialog role is met; a null parent ends the climb, and the
    // assertion below then fails.
    while (at && at->role() != QAccessible::Dialog)
      at = at->parent();
    ASSERT_NE(at, nullptr) << "no dialog above the focused button";
    EXPECT_EQ(at->object(), route->dialog());
    route->dismiss();
  }
}

}  // namespace
