/*
 * Tests list pages and their editors inside a NavigatorWindow, reading `navigator->currentPage()`
 * after each step to see which page is on top. A typed suite checks that "add" and a row tap open
 * the right editor for cities, buildings and warranties. A transition test checks that opening and
 * closing an editor prints no Qt warnings. A fixture over a real city database checks the list's
 * order after an add, the register after an add during a search, saves in place and deletes.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "crud_test_window.h"
#include "database/city_database.h"
#include "list_test_window.h"
#include "pages/list_pages/buildings/buildings_page.h"
#include "pages/list_pages/legal_deductions/legal_deductions_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/warranties/warranties_page.h"
#include "persian_typing.h"
#include "platform/fade_transition_route.h"
#include "platform/navigator.h"
#include "platform/toast_overlay.h"
#include "qt_warnings.h"
#include "r.h"
#include "tests/core/database_fixture.h"
#include "wait.h"
#include "widgets/info_dialog.h"
#include "widgets/text_field_normal.h"

namespace {

// Each register with an editor opens it over its list: empty on "اضافه کردن", the tapped
// record on a row tap. A pair names the page and its editor.
template <class PageAndView>
class RegisterEditorTest : public NavigatorWindow {};

using RegistersWithEditors =
    testing::Types<std::pair<CitiesPage, CityCrudView>, std::pair<BuildingsPage, BuildingCrudView>,
                   std::pair<WarrantiesPage, WarrantyCrudView>>;
TYPED_TEST_SUITE(RegisterEditorTest, RegistersWithEditors);

TYPED_TEST(RegisterEditorTest, AddAndARowTapOpenTheKindsEditor) {
  using View = typename TypeParam::second_type;
  auto* page = this->template openPage<typename TypeParam::first_type>();
  auto* navigator = this->navigator;

  // In add mode the editor's `item()` is null. A row tap later fills it, so `item()` tells the two
  // modes apart.
  ListTestWindow::button(page, R::strings().add)->click();
  auto* added = dynamic_cast<View*>(navigator->currentPage());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->item(), nullptr);
  auto* name = qobject_cast<QLineEdit*>(added->template findChild<TextFieldNormal*>()->editor());
  this->typeInto(name, QStringLiteral("نمونه"));
  this->pressButton(added, "crudAdd");
  ASSERT_EQ(navigator->currentPage(), page);

  auto* table = page->listTemplate()->table()->view();
  // Emitting the view's `clicked` signal for row 0 stands in for a mouse tap. The record just
  // added sits in row 0.
  emit table->clicked(table->model()->index(0, 1));
  auto* shown = dynamic_cast<View*>(navigator->currentPage());
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->item(), nullptr);
  EXPECT_EQ(shown->item()->name, QStringLiteral("نمونه"));
  navigator->pop();
  EXPECT_EQ(navigator->currentPage(), page);
}

class PageTransitionTest : public NavigatorWindow {};

// The editor fades in over the list and out again; the fading page holds raised buttons.
TEST_F(PageTransitionTest, AnEditorOpenedAndClosedOverItsListPrintsNothing) {
  auto* page = openPage<CitiesPage>();
  // Waits out the list's own fade so that only the editor's open and close fall under the warning
  // capture below.
  QTest::qWait(FadeTransitionRoute::kDurationMs + 100);
  QtWarnings warnings;
  ListTestWindow::button(page, R::strings().add)->click();
  QWidget* editor = navigator->currentPage();
  ASSERT_NE(editor, page);
  QTest::qWait(FadeTransitionRoute::kDurationMs + 100);
  pressButton(editor, "crudBack");
  // The QPointer becomes null once the closed editor is deleted, so `eventually` waits for the
  // fade-out to end rather than for a fixed time.
  QPointer<QWidget> closing = editor;
  ASSERT_TRUE(eventually([&] { return !closing; }));
  // A short extra turn lets any message posted after the deletion arrive before the check.
  QTest::qWait(50);
  EXPECT_EQ(QtWarnings::text(), "");
}

// The counties' list and its editor over real databases.
class ListEditorTest : public NavigatorWindow {
 protected:
  void SetUp() override {
    NavigatorWindow::SetUp();
    // Both cities exist before the page loads. "یزد" gets the later stamp, so it is listed first.
    for (const char* name : {"شیراز", "یزد"})
      addCity(QString::fromUtf8(name));
    page = openPage<CitiesPage>();
  }

  void addCity(const QString& name) {
    auto city = std::make_shared<City>();
    city->name = name;
    // Gives each record a distinct millisecond part, padded to three digits: the first call gives
    // ".001", the second ".002". The list puts the later stamp first.
    city->createdAt = QStringLiteral("2023-05-14 09:03:07.%1").arg(++stamp_, 3, 10, QChar('0'));
    db<CityDatabase>()->add(city);
  }

  // Null whenever the top page is not a city editor. The helpers below dereference it, so call
  // them only while the editor is shown.
  CityCrudView* editor() const { return dynamic_cast<CityCrudView*>(navigator->currentPage()); }
  QLineEdit* nameInput() const {
    auto* field = editor()->findChild<TextFieldNormal*>("textField:name");
    return qobject_cast<QLineEdit*>(field->editor());
  }
  void press(const char* name) const { pressButton(editor(), name); }
  void type(const QString& text) const { typeInto(nameInput(), text); }
  QStringList listedNames() const {
    QStringList names;
    // Reads the cubit's list of database records, not the table model. A record with no name
    // counts as an empty string.
    for (const auto& city : *page->cubit().itemsInDatabase())
      names << city->name.value_or(QString());
    return names;
  }
  std::shared_ptr<City> listed(int index) const {
    return page->cubit().itemsInDatabase()->at(index);
  }

  CitiesPage* page = nullptr;
  int stamp_ = 0;
};

TEST_F(ListEditorTest, AnAddReloadsTheListWithTheNewRecordFirst) {
  EXPECT_EQ(listedNames(), (QStringList{"یزد", "شیراز"}));
  page->cubit().onAddTap();
  ASSERT_NE(editor(), nullptr);
  // The spaces around the name are typed on purpose: the list afterwards shows "قم" without them.
  type(QStringLiteral(" قم "));
  press("crudAdd");

  EXPECT_EQ(navigator->currentPage(), page);
  EXPECT_EQ(listedNames(), (QStringList{"قم", "یزد", "شیراز"}));
}

TEST_F(ListEditorTest, AnAddDuringASearchBringsBackTheWholeRegister) {
  page->searchController()->setText(QStringLiteral("یزد"));
  page->cubit().onSearchTap(QStringLiteral("یزد"));
  // The search narrows the source model to one row. After the add it holds all three, while the
  // search box keeps its text.
  ASSERT_EQ(page->cubit().state().source->rowCount(), 1);
  page->cubit().onAddTap();
  type(QStringLiteral("قم"));
  press("crudAdd");

  EXPECT_EQ(page->cubit().state().source->rowCount(), 3);
  EXPECT_EQ(page->searchController()->text(), QStringLiteral("یزد"));
}

TEST_F(ListEditorTest, ASaveChangesTheSameRowInPlace) {
  const auto tapped = listed(1);
  page->cubit().onItemTap(tapped);
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(nameInput()->text(), QStringLiteral("شیراز"));
  press("crudEdit");
  // Lets the switch to edit mode take effect before the field is cleared and typed into.
  QApplication::processEvents();
  nameInput()->selectAll();
  QTest::keyClick(nameInput(), Qt::Key_Backspace);
  type(QStringLiteral("کرمان"));
  press("crudSave");

  EXPECT_EQ(navigator->currentPage(), page);
  EXPECT_EQ(listedNames(), (QStringList{"یزد", "کرمان"}));
  // Compares `shared_ptr`s, so the row's object is the same one, not an equal copy.
  EXPECT_EQ(listed(1), tapped) << "the list holds the very record the editor saved";
}

TEST_F(ListEditorTest, ADeleteRemovesTheRowAndBackChangesNothing) {
  page->cubit().onItemTap(listed(0));
  press("crudBack");
  EXPECT_EQ(listedNames(), (QStringList{"یزد", "شیراز"}));

  page->cubit().onItemTap(listed(0));
  // Answers the delete confirmation in advance so no dialog waits for a user.
  InfoDialog::setNextAnswer(InfoDialog::Answer::yes);
  press("crudDelete");
  // The return to the list is not immediate after a delete, so it is polled.
  EXPECT_TRUE(QTest::qWaitFor([&] { return navigator->currentPage() == page; }));
  EXPECT_EQ(listedNames(), (QStringList{"شیراز"}));
  EXPECT_EQ(db<CityDatabase>()->getAll().size(), 1u);
}

}  // namespace
