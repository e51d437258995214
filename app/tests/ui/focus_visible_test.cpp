#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>
#include <functional>
#include <memory>

#include "active_window.h"
#include "focus_ring_check.h"
#include "models/custom_file.h"
#include "my_app.h"
#include "pages/crud_views/user_admin/user_admin_rights_section.h"
#include "pages/list_pages/circulars/circulars_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "pages/login/login_page.h"
#include "pages/register_admin/register_admin_page.h"
#include "r.h"
#include "shown_part.h"
#include "themed_home_test.h"
#include "widgets/crud_template.h"
#include "widgets/custom_toggle_buttons.h"
#include "widgets/drawer_menu.h"
#include "widgets/home_app_bar.h"
#include "widgets/upload_view.h"

// Every control that Tab stops at shows that it has the focus, plainly, in the window at its
// smallest size: the start pages' buttons, the attachment row's icons, the rights toggles;
// and the drawer has no stop that shows nothing.
namespace {

class FocusVisibleTest : public ThemedHomeTest {
 protected:
  // `control` focused and not (the focus on `elsewhere`): a plain ring tells them apart.
  static void expectRing(QWidget* control, QWidget* elsewhere) {
    SCOPED_TRACE(control->accessibleName().toStdString());
    ASSERT_TRUE(control->focusPolicy() & Qt::TabFocus) << "Tab reaches it";
    const QImage rest = drawnWithFocus(control, elsewhere, false);
    const QImage focused = drawnWithFocus(control, elsewhere, true);  // and left so
    const FocusChange change = focusChange(rest, focused);
    EXPECT_TRUE(isPlainRing(change, control->size()))
        << change.changed << " pixels changed, within " << change.bounds.width() << "x"
        << change.bounds.height() << " of " << control->width() << "x" << control->height()
        << ", contrast " << change.contrast;
  }

  // The register's editor for a stored record, in edit mode.
  template <class Kind>
  typename RegisterTraits<Kind>::Editor* editStored(HomeTestWindow& ui,
                                                    std::function<void(Kind&)> dress) {
    if (!storeListed<Kind>(ui, dress))
      return nullptr;
    auto* view = openEditor<Kind>(ui, true);
    if (!view)
      return nullptr;
    auto* edit = view->crudTemplate()->template findChild<QAbstractButton*>("crudEdit");
    if (!edit)
      return nullptr;
    QTest::mouseClick(edit, Qt::LeftButton);
    settleEvents();
    return view;
  }
};

TEST_F(FocusVisibleTest, TheStartPagesButtonShowsItsFocus) {
  const struct {
    const char* shot;
    std::function<QWidget*()> make;
    QString button;
  } pages[] = {
      {"focus-sign-in.png", [] { return new LoginPage; }, QStringLiteral("ورود")},
      {"focus-registration.png", [] { return new RegisterAdminPage; }, QStringLiteral("ثبت نام")},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.button.toStdString());
    MyApp app(page.make());
    app.resize(kSmallestWindow);
    app.show();
    ASSERT_TRUE(activated(&app));
    ASSERT_TRUE(eventually([&] { return fadesEnded(&app); }));
    auto* button = app.findChild<QPushButton*>("button:" + page.button);
    auto* field = app.findChild<QLineEdit*>();
    ASSERT_TRUE(button && field);
    expectRing(button, field);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_TRUE(keepPicture(&app, page.shot));
  }
}

TEST_F(FocusVisibleTest, TheAttachmentIconsShowTheirFocus) {
  HomeTestWindow ui(kSmallestWindow);
  ASSERT_TRUE(activated(ui.app()));
  auto* view = editStored<Circular>(ui, [](Circular& circular) {
    circular.file = CustomFile::init("2024-05-01 10:00:00.000", 1, QStringLiteral("بخشنامه.pdf"),
                                     QStringLiteral("2024-05-01 10-00-00 بخشنامه.pdf"),
                                     "2024-05-01 10:00:00.000");
  });
  ASSERT_NE(view, nullptr);
  auto* upload = view->findChild<UploadView*>();
  ASSERT_NE(upload, nullptr);
  QWidget* back = view->findChild<QWidget*>("crudBack");
  const struct {
    QToolButton* icon;
    const char* shot;
  } icons[] = {{upload->deleteFileButton(), "focus-attachment-delete.png"},
               {upload->openFolderButton(), "focus-attachment-folder.png"}};
  for (const auto& icon : icons) {
    ASSERT_NE(icon.icon, nullptr);
    ASSERT_TRUE(icon.icon->isEnabled()) << "active in edit mode";
    expectRing(icon.icon, back);
    ASSERT_TRUE(icon.icon->hasFocus());
    EXPECT_TRUE(keepPicture(ui.app(), icon.shot));
  }
}

TEST_F(FocusVisibleTest, TheRightsTogglesShowTheirFocusOnOrOff) {
  HomeTestWindow ui(kSmallestWindow);
  ASSERT_TRUE(activated(ui.app()));
  auto* view = editStored<UserAdmin>(ui, [](UserAdmin& other) {
    other.username = QStringLiteral("bob");
    other.firstName = QStringLiteral("رضا");
  });
  ASSERT_NE(view, nullptr);
  CustomToggleButtons* toggles = view->rightsSection()->toggles(R::strings().cities);
  ASSERT_NE(toggles, nullptr);
  QWidget* back = view->findChild<QWidget*>("crudBack");
  for (int index : {0, 1}) {
    for (bool on : {false, true}) {
      SCOPED_TRACE(testing::Message() << "button " << index << (on ? " on" : " off"));
      QPushButton* button = toggles->button(index);
      for (int presses = 0; presses < 2 && button->isChecked() != on; ++presses)
        QTest::mouseClick(button, Qt::LeftButton);
      ASSERT_EQ(button->isChecked(), on);
      expectRing(button, back);
    }
  }
  toggles->button(0)->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(keepPicture(ui.app(), "focus-rights-toggle.png"));
}

// The app bar's marks: the name button's ring goes round it in white on the green bar, a
// focused menu item's is dark on the menu's light green. Each is a ring round its control, at
// 3:1 at least against what it is drawn over; the name button's at 4.5:1, which the white ring
// gives (5.1:1) and the dark one would not (3.14:1).
TEST_F(FocusVisibleTest, TheAppBarsNameButtonAndMenuItemsShowTheirFocus) {
  HomeTestWindow ui(kSmallestWindow);
  ASSERT_TRUE(activated(ui.app()));
  ASSERT_TRUE(eventually([&] { return fadesEnded(ui.app()); }));
  HomeAppBar* bar = ui.home()->appBar();
  QWidget* button = bar->adminMenuButton();
  QWidget* elsewhere = ui.drawer()->groupHeader();
  const auto expectRingRound = [](const FocusChange& change, const QRect& control,
                                  double leastContrast) {
    EXPECT_GE(change.changed, control.width() + control.height());
    EXPECT_TRUE(change.bounds.contains(control.adjusted(2, 2, -2, -2)))
        << "round the control: " << change.bounds.x() << "," << change.bounds.y() << " "
        << change.bounds.width() << "x" << change.bounds.height();
    EXPECT_GE(change.contrastWithRest, leastContrast);
  };
  {
    SCOPED_TRACE("the name button");
    elsewhere->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return elsewhere->hasFocus(); }));
    settleEvents();
    const QImage rest = bar->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return button->hasFocus(); }));
    settleEvents();
    const QImage focused = bar->grab().toImage();
    expectRingRound(focusChange(rest, focused), button->geometry(), 4.5);
    EXPECT_TRUE(keepPicture(ui.app(), "focus-app-bar-name.png"));
  }

  QMenu* menu = bar->adminMenu();
  menu->popup(button->mapToGlobal(QPoint(0, button->height())));
  ASSERT_TRUE(eventually([&] { return menu->isVisible(); }));
  QList<QWidget*> items;
  for (QAction* action : menu->actions())
    if (auto* item = qobject_cast<QWidgetAction*>(action))
      items << item->defaultWidget();
  ASSERT_EQ(items.size(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(items[i]->objectName().toStdString());
    const QImage rest = drawnWithFocus(menu, elsewhere, false);
    items[i]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return items[i]->hasFocus(); }));
    settleEvents();
    const QImage focused = menu->grab().toImage();
    expectRingRound(focusChange(rest, focused), items[i]->geometry().adjusted(12, 2, -12, -2), 3);
    EXPECT_TRUE(QRect(items[i]->geometry()).contains(focusChange(rest, focused).bounds))
        << "inside the item";
    EXPECT_TRUE(keepPicture(menu, QString("focus-app-bar-menu-%1.png").arg(i)));
  }
  menu->hide();
}

// The list page's own small controls: the search button and the table's footer, with more
// rows than one page holds so that the next page can be reached.
TEST_F(FocusVisibleTest, TheListPagesSmallControlsShowTheirFocus) {
  HomeTestWindow ui(kSmallestWindow);
  ASSERT_TRUE(activated(ui.app()));
  for (int i = 0; i < 15; ++i)
    ASSERT_TRUE(storeListed<City>(ui, [i](City& city) { city.name = QString::number(i); }));
  settleEvents();
  auto* page = dynamic_cast<CitiesPage*>(ui.content());
  ASSERT_NE(page, nullptr);
  auto* search = page->findChild<QLineEdit*>();
  ASSERT_NE(search, nullptr);
  for (const char* name : {"searchButton", "rowsPerPage", "nextPage"}) {
    auto* control = page->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    ASSERT_TRUE(control->isEnabled()) << name;
    expectRing(control, search);
  }
}

// Tab goes once round the whole home page: each stop in the drawer is a control with a name
// that shows where it is, and every entry is among them.
TEST_F(FocusVisibleTest, EveryTabStopInTheDrawerIsAControlThatCanBeNamed) {
  HomeTestWindow ui(kSmallestWindow);
  ASSERT_TRUE(activated(ui.app()));
  DrawerMenu* drawer = ui.drawer();
  drawer->setGroupExpanded(true);
  settleEvents();
  drawer->groupHeader()->setFocus(Qt::TabFocusReason);
  auto* scroll = drawer->findChild<QScrollArea*>("drawerScroll");
  ASSERT_NE(scroll, nullptr);
  QWidget* first = QApplication::focusWidget();
  ASSERT_EQ(first, drawer->groupHeader());
  QStringList reached;
  const int bound = 2 * int(drawer->findChildren<QWidget*>().size());
  for (int i = 0; i < bound; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settleEvents();
    QWidget* stop = QApplication::focusWidget();
    ASSERT_NE(stop, nullptr);
    if (stop == first)
      break;
    if (!drawer->isAncestorOf(stop))
      continue;
    SCOPED_TRACE(stop->metaObject()->className());
    EXPECT_FALSE(stop->accessibleName().isEmpty()) << "a stop without a name";
    EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(stop), nullptr) << "the scroll area is no stop";
    EXPECT_NE(qobject_cast<QAbstractButton*>(stop), nullptr) << "a stop that is no control";
    // Brought into view, where the user sees its ring.
    EXPECT_TRUE(wholeInView(stop, scroll)) << stop->accessibleName().toStdString();
    reached << stop->accessibleName();
  }
  EXPECT_EQ(QApplication::focusWidget(), first) << "Tab came round again";
  for (const QString& title : ui.shownEntries())
    EXPECT_TRUE(reached.contains(title)) << title.toStdString() << " cannot be reached by Tab";
}

// The drawer scrolled to its end, the focus arrives from outside it: the entry it lands on is
// brought into view, as Tab between the entries does.
TEST_F(FocusVisibleTest, TheFocusArrivingInTheDrawerIsBroughtIntoView) {
  HomeTestWindow ui(kSmallestWindow);
  ASSERT_TRUE(activated(ui.app()));
  DrawerMenu* drawer = ui.drawer();
  drawer->setGroupExpanded(true);
  settleEvents();
  auto* scroll = drawer->findChild<QScrollArea*>("drawerScroll");
  ASSERT_NE(scroll, nullptr);
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  settleEvents();
  QWidget* header = drawer->groupHeader();
  ASSERT_FALSE(wholeInView(header, scroll)) << "the drawer is too short to scroll at this size";

  QWidget* before = header->previousInFocusChain();
  while (before != header &&
         !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)))
    before = before->previousInFocusChain();
  ASSERT_FALSE(drawer->isAncestorOf(before));
  before->setFocus(Qt::TabFocusReason);
  QTest::keyClick(before, Qt::Key_Tab);
  settleEvents();
  ASSERT_EQ(QApplication::focusWidget(), header);
  EXPECT_TRUE(wholeInView(header, scroll));
}

}  // namespace
