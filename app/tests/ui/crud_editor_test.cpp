/*
 * Drives the city, building and warranty editors through their real widgets in an EditorWindow
 * fixture. The tests type keys and press buttons, then check the toast text, the result the editor
 * closed with, and what the database holds. Each test opens a view with open<View>(addMode, item):
 * no record in add mode, a record from storedCity in view mode. The helpers find fields by label
 * text and buttons by object name, skipping hidden buttons, so a null button means the mode or the
 * rights do not offer it. Failure tests change the store behind an open editor and expect a
 * warning while the editor stays open.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

#include "crud_test_window.h"
#include "database/building_database.h"
#include "database/city_database.h"
#include "database/warranty_database.h"
#include "pages/crud_views/building/building_crud_view.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/crud_views/warranty/warranty_crud_view.h"
#include "pages/list_pages/register_editor.h"
#include "persian_typing.h"
#include "platform/navigator.h"
#include "platform/toast_overlay.h"
#include "tests/core/database_fixture.h"
#include "utils.h"
#include "widgets/form.h"
#include "widgets/info_dialog.h"
#include "widgets/text_field_normal.h"

namespace {

using namespace std::chrono;

const QString kAdded = QStringLiteral("با موفقیت ثبت شد");
const QString kEdited = QStringLiteral("با موفقیت ویرایش شد");
const QString kDeleted = QStringLiteral("با موفقیت حذف شد");
const QString kWarning = QStringLiteral("مشکلی پیش امده");
const QString kFill = QStringLiteral("جای خالی را پر کنید");

// Builds a permissions map in which read is always granted and create, update and delete are as
// given.
PermissionsMapPtr rights(bool create, bool update, bool remove) {
  return std::make_shared<PermissionsMap>(PermissionsMap{{Permissions::create, create},
                                                         {Permissions::read, true},
                                                         {Permissions::update, update},
                                                         {Permissions::deleteRecords, remove}});
}

// Real databases in a throwaway folder, a signed-in administrator, and the editor pushed
// over a list page on a navigator in a window with its toast overlay.
class EditorTest : public EditorWindow {
 protected:
  // Clears the clock override with an empty value before the base teardown, so a fixed time set by
  // one test never reaches the next.
  void TearDown() override {
    Utils::setClockForTesting({});
    EditorWindow::TearDown();
  }

  // Adds a city with fixed stamps and returns it as getAll yields it, carrying the id the store
  // assigned. Callers start from an empty store, so front() is this record and its id is 1.
  std::shared_ptr<City> storedCity(const QString& name) {
    auto city = std::make_shared<City>();
    city->name = name;
    city->createdAt = QStringLiteral("2023-05-14 09:03:07.042");
    city->updatedAt = city->createdAt;
    db<CityDatabase>()->add(city);
    return db<CityDatabase>()->getAll().front();
  }

  // Returns the first TextFieldNormal under view whose label text matches, or nullptr. Tests use
  // nullptr to check that a field is absent, such as the id field in add mode.
  static TextFieldNormal* field(const QWidget* view, const QString& label) {
    for (auto* found : view->findChildren<TextFieldNormal*>())
      if (found->labelText() == label)
        return found;
    return nullptr;
  }
  // The field's editor as a QLineEdit, or nullptr when the field is missing or its editor is
  // another widget.
  static QLineEdit* input(const QWidget* view, const QString& label) {
    TextFieldNormal* found = field(view, label);
    return found ? qobject_cast<QLineEdit*>(found->editor()) : nullptr;
  }
  // Returns the first visible button with this object name. A button kept but hidden for the
  // current mode or rights counts as absent, the same as one never built.
  static QAbstractButton* button(const QWidget* view, const char* name) {
    for (auto* b : view->findChildren<QAbstractButton*>(name)) {
      if (!b->isHidden())
        return b;
    }
    return nullptr;
  }
  // Focuses the line first so the key events from typeText land in it.
  static void type(QLineEdit* line, const QString& text) {
    line->setFocus();
    typeText(line, text);
  }
  // Empties the line through a real key event, as a user would, so the editor reacts as it does to
  // typing.
  static void clear(QLineEdit* line) {
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
  }
  // ASSERT_NE in a void helper returns only from the helper, so the calling test still runs on
  // after a null button.
  static void press(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Presses delete and hands back the confirm dialog route now held by the crud template, so the
  // test can answer it.
  NormalDialogRoute* openDeleteDialog(CityCrudView* view) {
    press(button(view, "crudDelete"));
    return view->crudTemplate()->deleteDialog();
  }
};

// Add mode trims the name, gives the first record id 1, stamps both times, toasts kAdded and
// closes with an added result.
TEST_F(EditorTest, AddsATrimmedNameWithStampsAndClosesWithAdded) {
  auto* view = open<CityCrudView>(true);
  EXPECT_EQ(field(view, "شناسه"), nullptr) << "no id field in add mode";
  type(input(view, "نام شهرستان"), QStringLiteral("  تهران  "));
  press(button(view, "crudAdd"));

  EXPECT_EQ(toast(), kAdded);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(CrudResult::isAdded(*result));
  const auto cities = db<CityDatabase>()->getAll();
  ASSERT_EQ(cities.size(), 1u);
  EXPECT_EQ(cities[0]->name, QStringLiteral("تهران"));
  EXPECT_EQ(cities[0]->id, 1);
  ASSERT_TRUE(cities[0]->createdAt && cities[0]->updatedAt);
  // 23 is the length of a stamp such as "2023-05-14 09:03:07.042", which has date, time and
  // milliseconds. The next line compares the stamps as strings, which orders them by time for this
  // fixed-width form.
  EXPECT_GE(cities[0]->createdAt->size(), 23);
  EXPECT_LE(*cities[0]->createdAt, *cities[0]->updatedAt);
}

// Spaces around a no-break space (U+00A0) count as blank. The field shows kFill, and nothing is
// toasted, stored or returned.
TEST_F(EditorTest, ABlankNameIsRefusedUnderTheField) {
  auto* view = open<CityCrudView>(true);
  type(input(view, "نام شهرستان"), QStringLiteral(" \u00A0 "));
  press(button(view, "crudAdd"));

  EXPECT_EQ(field(view, "نام شهرستان")->errorText(), kFill);
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(toast(), QString());
  EXPECT_TRUE(db<CityDatabase>()->getAll().empty());
  EXPECT_NE(button(view, "crudAdd"), nullptr) << "still in add mode";
}

// View mode shows the stored id and name, both disabled, and offers edit and delete but not save.
TEST_F(EditorTest, ViewModeShowsTheRecordDisabledWithItsId) {
  auto city = storedCity(QStringLiteral("شیراز"));
  auto* view = open<CityCrudView>(false, city);

  ASSERT_NE(field(view, "شناسه"), nullptr);
  EXPECT_EQ(input(view, "شناسه")->text(), QStringLiteral("1"));
  EXPECT_FALSE(input(view, "شناسه")->isEnabled());
  EXPECT_EQ(input(view, "نام شهرستان")->text(), QStringLiteral("شیراز"));
  EXPECT_FALSE(input(view, "نام شهرستان")->isEnabled());
  EXPECT_NE(button(view, "crudEdit"), nullptr);
  EXPECT_NE(button(view, "crudDelete"), nullptr);
  EXPECT_EQ(button(view, "crudSave"), nullptr);

  // The wrap starts at the right and continues on the next line when the width ends.
  const auto at = [&](const QString& label) { return field(view, label)->mapTo(view, QPoint()); };
  EXPECT_GT(at("شناسه").x(), at("نام شهرستان").x());
  EXPECT_EQ(at("شناسه").y(), at("نام شهرستان").y());
  // At width 560 the two fields no longer fit on one row, so the name field wraps below the id
  // field at the same x.
  window.resize(560, 700);
  QApplication::processEvents();
  EXPECT_GT(at("نام شهرستان").y(), at("شناسه").y());
  EXPECT_EQ(at("شناسه").x(), at("نام شهرستان").x());
}

// Edit enables the name but never the id. Save writes the same record object in place, keeps
// createdAt, and stamps updatedAt from the clock.
TEST_F(EditorTest, EditThenSaveWritesTheSameRecordAndClosesWithEdited) {
  auto city = storedCity(QStringLiteral("شیراز"));
  const auto createdAt = city->createdAt;
  auto* view = open<CityCrudView>(false, city);
  press(button(view, "crudEdit"));
  QApplication::processEvents();
  EXPECT_TRUE(input(view, "نام شهرستان")->isEnabled());
  EXPECT_FALSE(input(view, "شناسه")->isEnabled());
  EXPECT_EQ(button(view, "crudEdit"), nullptr);

  // A fixed instant with 5 extra microseconds, so updatedAt can be compared exactly with
  // RecordStamp::format of the same value.
  Utils::setClockForTesting(
      [] { return system_clock::time_point(seconds(1900000000)) + microseconds(5); });
  clear(input(view, "نام شهرستان"));
  // The leading space checks that trimming also applies on save, not only on add.
  type(input(view, "نام شهرستان"), QStringLiteral(" اصفهان"));
  press(button(view, "crudSave"));

  EXPECT_EQ(toast(), kEdited);
  ASSERT_TRUE(result.has_value());
  // Compares shared pointers, so the editor must return the very object it was opened with, not a
  // copy.
  EXPECT_EQ(CrudResult::editedItem<City>(*result), city) << "the opener's own record";
  EXPECT_EQ(city->name, QStringLiteral("اصفهان"));
  EXPECT_EQ(city->createdAt, createdAt);
  EXPECT_EQ(city->updatedAt,
            RecordStamp::format(system_clock::time_point(seconds(1900000000)) + microseconds(5)));
  const auto stored = db<CityDatabase>()->getAll();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->name, QStringLiteral("اصفهان"));
  EXPECT_EQ(stored[0]->id, city->id);
  EXPECT_EQ(stored[0]->updatedAt, city->updatedAt);
}

// Back closes with a result that is present but invalid. The typed name reaches neither the
// opener's record nor the store.
TEST_F(EditorTest, BackAfterTypingChangesNothing) {
  auto city = storedCity(QStringLiteral("شیراز"));
  auto* view = open<CityCrudView>(false, city);
  press(button(view, "crudEdit"));
  QApplication::processEvents();
  type(input(view, "نام شهرستان"), QStringLiteral("یزد"));
  press(button(view, "crudBack"));

  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->isValid());
  EXPECT_EQ(city->name, QStringLiteral("شیراز"));
  EXPECT_EQ(db<CityDatabase>()->getAll().front()->name, QStringLiteral("شیراز"));
}

// Yes toasts kDeleted, closes the dialog route and then the editor with a deleted result holding
// the opener's record.
TEST_F(EditorTest, ConfirmedDeleteClosesTheDialogThenTheEditorWithDeleted) {
  auto city = storedCity(QStringLiteral("شیراز"));
  auto* view = open<CityCrudView>(false, city);
  QPointer<NormalDialogRoute> dialog = openDeleteDialog(view);
  ASSERT_TRUE(dialog);
  qobject_cast<InfoDialog*>(dialog->dialog())->pressYes();

  EXPECT_EQ(toast(), kDeleted);
  // qWaitFor runs events until the QPointer turns null, that is, until the dialog route object is
  // destroyed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(CrudResult::deletedItem<City>(*result), city);
  EXPECT_TRUE(db<CityDatabase>()->getAll().empty());
}

// No closes the dialog only: no result, no toast, the record kept, and the editor still on top.
TEST_F(EditorTest, NoInTheDialogChangesNothing) {
  auto city = storedCity(QStringLiteral("شیراز"));
  auto* view = open<CityCrudView>(false, city);
  QPointer<NormalDialogRoute> dialog = openDeleteDialog(view);
  ASSERT_TRUE(dialog);
  qobject_cast<InfoDialog*>(dialog->dialog())->pressNo();

  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(toast(), QString());
  EXPECT_EQ(db<CityDatabase>()->getAll().size(), 1u);
  EXPECT_EQ(navigator->currentPage(), view);
}

TEST_F(EditorTest, RightsDecideTheButtons) {
  // Only delete is granted, so view mode has no edit button and add mode has no add button, though
  // back is still there.
  admin->permission->cityMap = rights(false, false, true);
  auto city = storedCity(QStringLiteral("شیراز"));
  auto* view = open<CityCrudView>(false, city);
  EXPECT_EQ(button(view, "crudEdit"), nullptr) << "no update right";
  EXPECT_NE(button(view, "crudDelete"), nullptr);

  auto* adding = open<CityCrudView>(true);
  EXPECT_EQ(button(adding, "crudAdd"), nullptr) << "no create right";
  EXPECT_NE(button(adding, "crudBack"), nullptr);

  // A null map for the city register grants every right.
  admin->permission->cityMap = nullptr;
  auto* everything = open<CityCrudView>(false, city);
  EXPECT_NE(button(everything, "crudEdit"), nullptr) << "a missing map grants every right";
}

// With the record gone from the store, save toasts kWarning. The opener's record keeps its name
// and stamp, and the editor stays in edit mode.
TEST_F(EditorTest, AFailedSaveLeavesTheRecordAsItWasAndStaysOpen) {
  auto city = storedCity(QStringLiteral("شیراز"));
  const auto nameBefore = city->name;
  const auto updatedBefore = city->updatedAt;
  auto* view = open<CityCrudView>(false, city);
  press(button(view, "crudEdit"));
  QApplication::processEvents();
  db<CityDatabase>()->deleteItem(city);  // gone from the store behind the editor
  type(input(view, "نام شهرستان"), QStringLiteral("یزد"));
  press(button(view, "crudSave"));

  // The warning comes with no result, so the list page opener gets nothing to apply.
  EXPECT_EQ(toast(), kWarning);
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(city->name, nameBefore);
  EXPECT_EQ(city->updatedAt, updatedBefore);
  EXPECT_EQ(navigator->currentPage(), view);
  EXPECT_NE(button(view, "crudSave"), nullptr) << "still in edit mode";
}

// Without the store password the add fails and the editor stays in add mode. After the password is
// restored, the same typed name is added on a second press with no retyping.
TEST_F(EditorTest, AFailedAddWarnsAndStaysInAddModeForAnotherTry) {
  auto* view = open<CityCrudView>(true);
  type(input(view, "نام شهرستان"), QStringLiteral("قم"));
  setPassword(std::nullopt);  // no store key: the box cannot be opened
  press(button(view, "crudAdd"));
  EXPECT_EQ(toast(), kWarning);
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(navigator->currentPage(), view);

  setPassword(QString::fromLatin1(kPassword));
  press(button(view, "crudAdd"));
  EXPECT_EQ(toast(), kAdded);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(db<CityDatabase>()->getAll().size(), 1u);
}

// Deleting a record that is already gone from the store warns and closes the dialog, but the
// editor stays current.
TEST_F(EditorTest, AFailedDeleteWarnsAndKeepsTheEditor) {
  auto city = storedCity(QStringLiteral("شیراز"));
  auto* view = open<CityCrudView>(false, city);
  db<CityDatabase>()->deleteItem(city);
  QPointer<NormalDialogRoute> dialog = openDeleteDialog(view);
  ASSERT_TRUE(dialog);
  qobject_cast<InfoDialog*>(dialog->dialog())->pressYes();

  EXPECT_EQ(toast(), kWarning);
  EXPECT_FALSE(result.has_value());
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
  EXPECT_EQ(navigator->currentPage(), view);
}

// The QPointer turns null if the button is destroyed. If it still exists, a second press must not
// add again, so exactly one city is expected.
TEST_F(EditorTest, ASecondPressWhileTheEditorClosesAddsNothing) {
  auto* view = open<CityCrudView>(true);
  type(input(view, "نام شهرستان"), QStringLiteral("قم"));
  QPointer<QAbstractButton> add = button(view, "crudAdd");
  press(add);
  if (add)  // the page is still fading out
    press(add);
  EXPECT_EQ(db<CityDatabase>()->getAll().size(), 1u);
}

// The three editors with one name field differ only in their label, database and rights.
template <class View, class Database, class Record>
struct NameKind {
  using ViewType = View;
  using DatabaseType = Database;
  using RecordType = Record;
};

// Runs each typed test once for every kind in NameKinds over the shared EditorTest fixture.
template <class Kind>
class NameEditorTest : public EditorTest {};

using NameKinds = testing::Types<NameKind<CityCrudView, CityDatabase, City>,
                                 NameKind<BuildingCrudView, BuildingDatabase, Building>,
                                 NameKind<WarrantyCrudView, WarrantyDatabase, Warranty>>;
TYPED_TEST_SUITE(NameEditorTest, NameKinds);

// Overloads chosen by the view pointer type give the typed test the label of each editor's name
// field.
QString labelOf(const CityCrudView*) {
  return QStringLiteral("نام شهرستان");
}
QString labelOf(const BuildingCrudView*) {
  return QStringLiteral("نام ساختمان");
}
QString labelOf(const WarrantyCrudView*) {
  return QStringLiteral("نام ضمانت نامه");
}

// For each single-name editor: add a padded name, expect it stored trimmed, then open the stored
// record as a list page would and see its name and id.
TYPED_TEST(NameEditorTest, AddsAndShowsItsRecordAsTheListOpensIt) {
  using View = typename TypeParam::ViewType;
  auto* view = this->template open<View>(true);
  const QString label = labelOf(view);
  this->type(this->input(view, label), QStringLiteral(" نمونه "));
  this->press(this->button(view, "crudAdd"));
  EXPECT_EQ(this->toast(), kAdded);
  const auto stored = this->template db<typename TypeParam::DatabaseType>()->getAll();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->name, QStringLiteral("نمونه"));

  // As a list page opens it.
  auto* shown = dynamic_cast<View*>(buildCrudEditor(false, stored[0]));
  // buildCrudEditor builds the editor from the record. The dynamic_cast yields nullptr unless it
  // builds this kind's view.
  ASSERT_NE(shown, nullptr);
  // Pushed like any page, so the fields are filled from the stored record. The id is 1 because the
  // store started empty.
  this->navigator->push(shown);
  EXPECT_EQ(this->input(shown, label)->text(), QStringLiteral("نمونه"));
  EXPECT_EQ(this->input(shown, "شناسه")->text(), QStringLiteral("1"));
}

}  // namespace
