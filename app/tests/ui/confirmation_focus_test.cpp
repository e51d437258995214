#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "database/user_admin_database.h"
#include "focus_ring_check.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "r.h"
#include "themed_home_test.h"
#include "widgets/crud_template.h"
#include "widgets/custom_text_button.h"
#include "widgets/info_dialog.h"

// The delete confirmation for the keyboard, in the window at its smallest size with the real
// list pages and editors: it opens on "خیر", Tab goes round its two buttons, the focused one
// shows a ring, and however it closes the focus goes back to the "حذف" that opened it.
namespace {

enum class Close { escape, no, barrier, failedDelete };

struct ClosePath {
  Close how;
  const char* name;
};

const ClosePath kEditorPaths[] = {
    {Close::escape, "Escape"},
    {Close::no, "\"خیر\""},
    {Close::barrier, "a tap on the barrier"},
    {Close::failedDelete, "a failed delete"},  // last: the record is gone from the store
};

class ConfirmationFocusTest : public ActiveHomeWindowTest {
 protected:
  template <class Kind>
  std::shared_ptr<Kind> store(const std::function<void(Kind&)>& dress) {
    auto record = storeListed<Kind>(*ui, dress);
    settleEvents();
    return record;
  }

  // Opens the confirmation as a user does, with a click on `remove`, and waits for its focus.
  NormalDialogRoute* openWith(QAbstractButton* remove, std::function<NormalDialogRoute*()> shown) {
    QTest::mouseClick(remove, Qt::LeftButton);
    NormalDialogRoute* route = shown();
    if (!route || !eventually([&] { return route->isAncestorOf(QApplication::focusWidget()); }))
      return nullptr;
    return route;
  }

  static CustomTextButton* buttonOf(NormalDialogRoute* route, const char* name) {
    return route->dialog()->findChild<CustomTextButton*>(name);
  }

  static void close(NormalDialogRoute* route, Close how) {
    switch (how) {
      case Close::escape:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
      case Close::no:
        QTest::mouseClick(buttonOf(route, "infoDialogNo"), Qt::LeftButton);
        break;
      case Close::barrier:
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(4, 4));
        break;
      case Close::failedDelete:
        QTest::mouseClick(buttonOf(route, "infoDialogYes"), Qt::LeftButton);
        break;
    }
  }
};

TEST_F(ConfirmationFocusTest, OpensOnNoAndTabGoesRoundItsButtonsShowingARing) {
  ASSERT_TRUE(store<City>([](City& city) { city.name = QStringLiteral("اراک"); }));
  auto* view = openEditor<City>(*ui, true);
  ASSERT_NE(view, nullptr);
  auto* remove = view->crudTemplate()->findChild<QAbstractButton*>("crudDelete");
  ASSERT_NE(remove, nullptr);
  NormalDialogRoute* route =
      openWith(remove, [view] { return view->crudTemplate()->deleteDialog(); });
  ASSERT_NE(route, nullptr);
  CustomTextButton* yes = buttonOf(route, "infoDialogYes");
  CustomTextButton* no = buttonOf(route, "infoDialogNo");
  ASSERT_TRUE(yes && no);
  EXPECT_EQ(QApplication::focusWidget(), no) << "the choice that runs nothing";

  // Tab and Shift+Tab go round the two buttons and stay in the dialog.
  const struct {
    Qt::Key key;
    CustomTextButton* lands;
  } steps[] = {
      {Qt::Key_Tab, yes}, {Qt::Key_Tab, no}, {Qt::Key_Backtab, yes}, {Qt::Key_Backtab, no}};
  for (const auto& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key);
    EXPECT_EQ(QApplication::focusWidget(), step.lands)
        << (step.key == Qt::Key_Tab ? "Tab" : "Shift+Tab") << " to "
        << step.lands->text().toStdString();
  }

  // Which button has the focus shows: the dialog differs, and each button differs from
  // itself unfocused by an outline round its label that stands out on white.
  const auto dialogWith = [&](CustomTextButton* focused) {
    focused->setFocus(Qt::TabFocusReason);
    settleEvents();
    return route->dialog()->grab().toImage();
  };
  const QImage noFocused = dialogWith(no);
  EXPECT_TRUE(keepPicture(ui->app(), "focus-confirmation-no.png"));
  const QImage yesFocused = dialogWith(yes);
  EXPECT_TRUE(keepPicture(ui->app(), "focus-confirmation-yes.png"));
  EXPECT_NE(noFocused, yesFocused);
  for (CustomTextButton* button : {yes, no}) {
    SCOPED_TRACE(button->text().toStdString());
    CustomTextButton* other = button == yes ? no : yes;
    const QRect label =
        button->fontMetrics().boundingRect(button->rect(), Qt::AlignCenter, button->text());
    const FocusChange change =
        focusChange(drawnWithFocus(button, other, false), drawnWithFocus(button, other, true),
                    label.adjusted(-2, -2, 2, 2));
    EXPECT_TRUE(isPlainRing(change, button->size()))
        << change.changed << " pixels, contrast " << change.contrast;
    EXPECT_EQ(change.inLabel, 0) << "an outline, not a shading of the label";
  }
  route->dismiss();
}

// However the confirmation closes while the editor stays, "حذف" has the focus again and the
// editor shows what it showed: it is scrolled down to its buttons, and stays so.
TEST_F(ConfirmationFocusTest, TheFocusGoesBackToTheEditorsDeleteWhichKeepsItsPlace) {
  // The administrators' editor, with a row of rights for every register, is the tallest.
  const auto other = store<UserAdmin>([](UserAdmin& a) { a.username = QStringLiteral("bob"); });
  ASSERT_TRUE(other);
  auto* view = openEditor<UserAdmin>(*ui, true);
  ASSERT_NE(view, nullptr);
  settleEvents();
  QScrollArea* scroll = view->crudTemplate()->scrollArea();
  QScrollBar* bar = scroll->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the editor must scroll at this size";
  for (const ClosePath& path : kEditorPaths) {
    SCOPED_TRACE(path.name);
    auto* remove = view->crudTemplate()->findChild<QAbstractButton*>("crudDelete");
    ASSERT_NE(remove, nullptr);
    scroll->ensureWidgetVisible(remove, 0, 40);
    settleEvents();
    const int place = bar->value();
    ASSERT_GT(place, 0);
    QPointer<NormalDialogRoute> route =
        openWith(remove, [view] { return view->crudTemplate()->deleteDialog(); });
    ASSERT_TRUE(route);
    if (path.how == Close::failedDelete)
      db<UserAdminDatabase>()->deleteItem(other);
    close(route, path.how);
    ASSERT_TRUE(eventually([&] { return route.isNull(); }));
    settleEvents();
    EXPECT_EQ(ui->content(), view) << "the editor stays";
    EXPECT_EQ(QApplication::focusWidget(), remove);
    EXPECT_EQ(bar->value(), place) << "the editor keeps its place";
  }
}

TEST_F(ConfirmationFocusTest, TheFocusGoesBackToTheListsDelete) {
  ASSERT_TRUE(store<City>([](City& city) { city.name = QStringLiteral("اراک"); }));
  auto* page = dynamic_cast<CitiesPage*>(ui->content());
  ASSERT_NE(page, nullptr);
  for (const ClosePath& path : kEditorPaths) {
    if (path.how == Close::failedDelete)
      continue;  // the list closes its confirmation before it deletes
    SCOPED_TRACE(path.name);
    page->cubit().itemsInDatabase()->front()->selected = true;
    QAbstractButton* remove = nullptr;
    for (auto* b : page->findChildren<QAbstractButton*>())
      if (b->accessibleName() == R::strings().deleteText && b->isVisible())
        remove = b;
    ASSERT_NE(remove, nullptr);
    QPointer<NormalDialogRoute> route = openWith(remove, [page] { return page->deleteDialog(); });
    ASSERT_TRUE(route);
    close(route, path.how);
    ASSERT_TRUE(eventually([&] { return route.isNull(); }));
    settleEvents();
    EXPECT_EQ(QApplication::focusWidget(), remove);
    EXPECT_EQ(page->cubit().itemsInDatabase()->size(), 1u) << "nothing deleted";
  }
}

}  // namespace
