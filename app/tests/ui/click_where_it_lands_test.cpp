#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "active_window.h"
#include "focus_ring_check.h"
#include "models/custom_file.h"
#include "pages/crud_views/user_admin/user_admin_rights_section.h"
#include "pages/list_pages/circulars/circulars_page.h"
#include "pages/list_pages/legal_deductions/legal_deductions_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "pages/list_pages/wages/wages_page.h"
#include "platform/file_opener.h"
#include "r.h"
#include "shown_part.h"
#include "themed_home_test.h"
#include "utils.h"
#include "widgets/crud_template.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/custom_toggle_buttons.h"
#include "widgets/drawer_menu.h"
#include "widgets/form.h"
#include "widgets/upload_view.h"

// A click on a control that the drawer or an editor shows only in part acts, as a person's
// click does it (a press through the window, a hold, a release at the same point): nothing
// scrolls while the button is held, and the control that took the click comes into view
// after the release. A focus from the keyboard still comes into view at once.
namespace {

// About as long as a hand holds a click; the queued calls of the press run meanwhile.
constexpr int kHoldMs = 100;

enum class Edge { top, bottom };

// Scrolls `area` so that `control` shows `shown` pixels of itself at `edge`, the rest cut off;
// none: it is cut as it stands.
bool cutBy(QScrollArea* area, QWidget* control, Edge edge, int shown) {
  if (shown == 0) {
    const int stands = shownPart(control, area->viewport()).height();
    return stands > 0 && stands < control->height();
  }
  const int top = rectIn(control, area->widget()).top();
  const int value = edge == Edge::bottom ? top + shown - area->viewport()->height()
                                         : top + control->height() - shown;
  QScrollBar* bar = area->verticalScrollBar();
  if (value < bar->minimum() || value > bar->maximum())
    return false;
  bar->setValue(value);
  settleEvents();
  return shownPart(control, area->viewport()).height() == shown;
}

// Presses where `control` shows, holds, and releases at the same point, through the window as
// the window system delivers a click; false when the area scrolled while the button was held.
bool clickShownPart(QWidget* control, QScrollArea* area) {
  const QPoint middle = shownPart(control, area->viewport()).center();
  QWidget* top = control->window();
  const QPoint at = area->viewport()->mapTo(top, middle);
  const int before = area->verticalScrollBar()->value();
  QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at);
  QTest::qWait(kHoldMs);
  const bool stoodStill = area->verticalScrollBar()->value() == before;
  QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
  return stoodStill;
}

// The control that a focus on `widget` brings into view: its field, label and message with
// it, when it lies in one.
QWidget* revealedFor(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* field = qobject_cast<FormField*>(w))
      return field;
  return widget;
}

class ClickWhereItLandsTest : public ThemedHomeTest {
 protected:
  void SetUp() override {
    ThemedHomeTest::SetUp();
    FileOpener::recordLaunchesForTesting(true);
  }
  void TearDown() override {
    FileOpener::recordLaunchesForTesting(false);
    ThemedHomeTest::TearDown();
  }

  // What a case clicks: the control, the area it scrolls in, and how much of it shows (none:
  // as much as shows when it opens).
  struct Target {
    QWidget* control = nullptr;
    QScrollArea* area = nullptr;
    int shown = 0;
  };

  template <class Page>
  static Page* page(HomeTestWindow& ui) {
    return dynamic_cast<Page*>(ui.content());
  }

  static QScrollArea* drawerArea(HomeTestWindow& ui) {
    return ui.drawer()->findChild<QScrollArea*>("drawerScroll");
  }

  static QScrollArea* editorArea(HomeTestWindow& ui) {
    auto* view = dynamic_cast<CrudViewBase*>(ui.content());
    return view ? view->crudTemplate()->scrollArea() : nullptr;
  }

  static QLineEdit* input(CrudViewBase* view, const char* name) {
    FormField* field = view ? view->field(name) : nullptr;
    return field ? field->findChild<QLineEdit*>() : nullptr;
  }

  static bool anyMessage(QWidget* root) {
    for (FormField* field : root->findChildren<FormField*>())
      if (!field->errorText().isEmpty())
        return true;
    return false;
  }

  static QPushButton* writeToggle(HomeTestWindow& ui) {
    auto* view = page<UserAdminCrudView>(ui);
    CustomToggleButtons* pair =
        view ? view->rightsSection()->toggles(R::strings().cities) : nullptr;
    return pair ? pair->button(1) : nullptr;
  }

  // A stored circular whose document is in the files folder, in its editor in view mode.
  CircularCrudView* storedCircular(HomeTestWindow& ui) {
    const QString savedName = QStringLiteral("2024-05-01 10-00-00 بخشنامه.pdf");
    QFile document(Utils::getFilesPath() + "/" + savedName);
    QDir().mkpath(Utils::getFilesPath());
    if (!document.open(QIODevice::WriteOnly) || document.write("%PDF-1.4\n") < 0)
      return nullptr;
    document.close();
    const auto stored = storeListed<Circular>(ui, [&](Circular& circular) {
      circular.name = QStringLiteral("بخشنامه بودجه");
      circular.file = CustomFile::init("2024-05-01 10:00:00.000", 1, QStringLiteral("بخشنامه.pdf"),
                                       savedName, "2024-05-01 10:00:00.000");
    });
    return stored ? openEditor<Circular>(ui, true) : nullptr;
  }

  // A stored legal deduction's editor in edit mode: its last field is cut by the bottom as it
  // opens.
  CrudViewBase* fieldsEditor(HomeTestWindow& ui) {
    if (!storeListed<LegalDeduction>(ui))
      return nullptr;
    auto* view = openEditor<LegalDeduction>(ui, true);
    auto* edit = view ? view->crudTemplate()->findChild<QAbstractButton*>("crudEdit") : nullptr;
    if (!edit)
      return nullptr;
    QTest::mouseClick(edit, Qt::LeftButton);
    settleEvents();
    return view;
  }

  // The focus, after the release, wholly in view in its area.
  static void expectFocusInView(QScrollArea* area) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (area->widget()->isAncestorOf(focus)) {
      EXPECT_TRUE(eventually([&] { return wholeInView(revealedFor(focus), area); }))
          << focus->objectName().toStdString() << " not brought into view after the release";
    }
  }
};

// Each control shows only in part at the edge of its area; a click on what shows acts.
TEST_F(ClickWhereItLandsTest, AClickOnAControlCutByTheBottomActs) {
  bool wasOn = false;
  const struct {
    const char* name;
    std::function<Target(HomeTestWindow&)> reach;
    std::function<bool(HomeTestWindow&)> acted;
    const char* picture = nullptr;  // the window after the click, for a person to look at
  } cases[] = {
      {"a drawer entry",
       [](HomeTestWindow& ui) -> Target {
         ui.drawer()->setGroupExpanded(true);
         settleEvents();
         return {ui.drawer()->entry(R::strings().wages), drawerArea(ui), 17};
       },
       [](HomeTestWindow& ui) { return page<WagesPage>(ui) != nullptr; }, "click-drawer-entry.png"},
      {"the administrators' \"اضافه کردن\"",
       [this](HomeTestWindow& ui) -> Target {
         auto* view = openEditor<UserAdmin>(ui, false);
         return {view ? view->crudTemplate()->findChild<QWidget*>("crudAdd") : nullptr,
                 editorArea(ui), 10};
       },
       [](HomeTestWindow& ui) { return anyMessage(ui.content()); }, "click-editor-add.png"},
      {"a rights toggle \"نوشتن\"",
       [&](HomeTestWindow& ui) -> Target {
         openEditor<UserAdmin>(ui, false);
         QPushButton* toggle = writeToggle(ui);
         if (toggle)
           wasOn = toggle->isChecked();
         return {toggle, editorArea(ui), 30};
       },
       [&](HomeTestWindow& ui) { return writeToggle(ui)->isChecked() != wasOn; }},
      {"the circular's \"باز کردن فایل\"",
       [this](HomeTestWindow& ui) -> Target {
         CircularCrudView* view = storedCircular(ui);
         auto* upload = view ? view->findChild<UploadView*>() : nullptr;
         return {upload ? upload->openFileButton() : nullptr, editorArea(ui), 0};
       },
       [](HomeTestWindow&) { return !FileOpener::launchedForTesting().isEmpty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HomeTestWindow ui(kSmallestWindow);
    ASSERT_TRUE(activated(ui.app()));
    const Target target = c.reach(ui);
    ASSERT_TRUE(target.control && target.area);
    ASSERT_TRUE(cutBy(target.area, target.control, Edge::bottom, target.shown));
    ASSERT_FALSE(c.acted(ui));
    EXPECT_TRUE(clickShownPart(target.control, target.area)) << "it moved under the pointer";
    EXPECT_TRUE(eventually([&] { return c.acted(ui); })) << "the click was lost";
    if (c.picture) {
      EXPECT_TRUE(keepPicture(ui.app(), c.picture));
    }
    expectFocusInView(target.area);
  }
}

// A field cut by either edge, clicked where it shows: it has the focus, held still under the
// pointer, and the whole field with its label is in view once the button is let go.
TEST_F(ClickWhereItLandsTest, AClickedFieldCutByAnEdgeTakesTheFocusAndComesIntoViewAfterwards) {
  const struct {
    const char* field;
    Edge edge;
    std::function<CrudViewBase*(HomeTestWindow&)> editor;
  } cases[] = {
      {"firstName", Edge::top,
       [this](HomeTestWindow& ui) { return openEditor<UserAdmin>(ui, false); }},
      {"prepaymentAmount", Edge::bottom, [this](HomeTestWindow& ui) { return fieldsEditor(ui); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    HomeTestWindow ui(kSmallestWindow);
    ASSERT_TRUE(activated(ui.app()));
    QLineEdit* line = input(c.editor(ui), c.field);
    ASSERT_NE(line, nullptr);
    QScrollArea* area = editorArea(ui);
    ASSERT_TRUE(cutBy(area, line, c.edge, 12));
    EXPECT_TRUE(clickShownPart(line, area)) << "it moved under the pointer";
    settleEvents();
    EXPECT_EQ(QApplication::focusWidget(), line);
    EXPECT_TRUE(wholeInView(revealedFor(line), area));
    if (c.edge == Edge::bottom) {
      EXPECT_TRUE(keepPicture(ui.app(), "click-editor-field.png"));
    }
  }
}

// Tab to a field out of view still brings it into view at once.
TEST_F(ClickWhereItLandsTest, TabToAFieldOutOfViewBringsItIntoViewAtOnce) {
  HomeTestWindow ui(kSmallestWindow);
  ASSERT_TRUE(activated(ui.app()));
  CrudViewBase* view = fieldsEditor(ui);
  QLineEdit* from = input(view, "prepaymentDepreciationAmount");
  QLineEdit* to = input(view, "prepaymentAmount");
  ASSERT_TRUE(from && to);
  from->setFocus(Qt::OtherFocusReason);
  settleEvents();
  QScrollArea* area = editorArea(ui);
  ASSERT_TRUE(cutBy(area, to, Edge::bottom, 1));
  QTest::keyClick(from, Qt::Key_Tab);
  settleEvents();
  EXPECT_EQ(QApplication::focusWidget(), to);
  EXPECT_TRUE(wholeInView(revealedFor(to), area));
}

// A press that is never let go does not keep its field out of view for ever: typing into it
// brings it into view.
TEST_F(ClickWhereItLandsTest, AKeyWhileTheButtonIsHeldBringsTheFieldIntoView) {
  HomeTestWindow ui(kSmallestWindow);
  ASSERT_TRUE(activated(ui.app()));
  CrudViewBase* view = fieldsEditor(ui);
  QLineEdit* line = input(view, "prepaymentAmount");
  ASSERT_NE(line, nullptr);
  QScrollArea* area = editorArea(ui);
  ASSERT_TRUE(cutBy(area, line, Edge::bottom, 12));
  const QPoint at = area->viewport()->mapTo(ui.app(), shownPart(line, area->viewport()).center());
  QWindow* window = ui.app()->windowHandle();
  QTest::mousePress(window, Qt::LeftButton, {}, at);
  QTest::qWait(kHoldMs);
  ASSERT_EQ(QApplication::focusWidget(), line);
  ASSERT_FALSE(wholeInView(revealedFor(line), area)) << "held still";
  QTest::keyClick(line, Qt::Key_A);
  settleEvents();
  EXPECT_TRUE(wholeInView(revealedFor(line), area));
  QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

}  // namespace
