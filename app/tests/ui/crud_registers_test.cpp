/*
 * Runs one typed test suite over eight record kinds. Each kind has a Register specialization that
 * lists the fields a user fills, what the record then stores, which columns the list table shows
 * and one field to change. RegisterEditorsTest opens the kind's list page in a NavigatorWindow and
 * reaches the editor through the page cubit's add or item tap. It drives the editor's FormFields
 * directly, telling drop-downs from text fields by qobject_cast. Checks read back both the
 * database's records, through toJson, and the cells of the list table's model. store() seeds
 * records without the editor and refreshes the page, so tests that need an existing row call it
 * before openRow.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <vector>

#include "crud_test_window.h"
#include "database/account_database.h"
#include "database/annual_trading_level_database.h"
#include "database/consumable_material_database.h"
#include "database/credit_database.h"
#include "database/form_model_database.h"
#include "database/office_database.h"
#include "database/user_database.h"
#include "database/wage_database.h"
#include "pages/list_pages/accounts/accounts_page.h"
#include "pages/list_pages/annual_trading_levels/annual_trading_levels_page.h"
#include "pages/list_pages/consumable_materials/consumable_materials_page.h"
#include "pages/list_pages/credits/credits_page.h"
#include "pages/list_pages/form_models/form_models_page.h"
#include "pages/list_pages/offices/offices_page.h"
#include "pages/list_pages/users/users_page.h"
#include "pages/list_pages/wages/wages_page.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/text_field_normal.h"

// Every editor of these registers through its real list page over real box files: add
// with every field, each required field left empty, view mode, edit and save, and a stored
// record that lacks a field.
namespace {

// Expected errorText under a required field left empty; compared verbatim, so it must match the
// editors' message exactly.
const QString kFill = QStringLiteral("جای خالی را پر کنید");

// One field as a user fills it and as the record then holds it.
struct FieldInput {
  QString name;  // the record field
  // What fill() types, or the option text it picks in a drop-down; it may carry spaces around it
  // that the stored value drops.
  QString typed;
  // The value toJson() must return for the field; QJsonValue equality also compares type, so
  // Account's nationalId must come back as a number, not the typed string.
  QJsonValue stored;
  // When false, an add with this field empty must succeed and store it blank, and a stored record
  // lacking it must save without an error.
  bool required;  // refused when left empty
};

// Renders a stored value as table cells and editors show it: strings as they are, numbers through
// toInteger, so 1234567890 shows as "1234567890" without decimals, anything else as empty.
QString storedText(const QJsonValue& value) {
  if (value.isString())
    return value.toString();
  return value.isDouble() ? QString::number(value.toInteger()) : QString();
}

// A missing key, null or empty string all count as a blank field.
bool isEmptyValue(const QJsonValue& value) {
  return value.isNull() || value.isUndefined() || (value.isString() && value.toString().isEmpty());
}

// Only declared; a kind in the Kinds list below without a specialization does not compile.
template <class Kind>
struct Register;

template <>
struct Register<Credit> {
  using Page = CreditsPage;
  using Database = CreditDatabase;
  static std::vector<FieldInput> inputs() {
    return {{"type", "غیر عمرانی", "غیر عمرانی", true},
            {"supplyPlace", "استانی", "استانی", true},
            {"group", "اوراق خزانه", "اوراق خزانه", true}};
  }
  // Fields in the order of the list table's columns from 1 on; column 0 holds the row number.
  static QStringList columns() { return {"type", "supplyPlace", "group"}; }
  static FieldInput change() { return {"type", "عمرانی", "عمرانی", true}; }
};

template <>
struct Register<FormModel> {
  using Page = FormModelsPage;
  using Database = FormModelDatabase;
  static std::vector<FieldInput> inputs() {
    // name is typed with spaces around it and expected back trimmed; content holds a line break
    // that the multi-line editor must keep.
    return {{"name", " فرم یک ", "فرم یک", true},
            {"usage", "اداری", "اداری", true},
            {"content", "خط اول\nخط دوم", "خط اول\nخط دوم", true}};
  }
  static QStringList columns() { return {"name", "usage"}; }
  static FieldInput change() { return {"usage", "فنی", "فنی", true}; }
};

template <>
struct Register<ConsumableMaterial> {
  using Page = ConsumableMaterialsPage;
  using Database = ConsumableMaterialDatabase;
  static std::vector<FieldInput> inputs() {
    return {{"name", " سیمان ", "سیمان", true},
            {"unit", "کیسه", "کیسه", true},
            {"rank", "یک", "یک", true},
            {"totalPrice", "0075", "0075", true}};
  }
  static QStringList columns() { return {"name", "unit", "rank", "totalPrice"}; }
  static FieldInput change() { return {"unit", "تن", "تن", true}; }
};

template <>
struct Register<Wage> {
  using Page = WagesPage;
  using Database = WageDatabase;
  static std::vector<FieldInput> inputs() {
    return {{"name", "گچکاری", "گچکاری", true},
            {"unit", "متر", "متر", true},
            {"price", "120", "120", true},
            {"totalPrice", "3400", "3400", true}};
  }
  static QStringList columns() { return {"name", "unit", "price", "totalPrice"}; }
  static FieldInput change() { return {"price", "150", "150", true}; }
};

template <>
struct Register<Office> {
  using Page = OfficesPage;
  using Database = OfficeDatabase;
  static std::vector<FieldInput> inputs() {
    return {{"name", "اداره فنی", "اداره فنی", true},
            {"bossName", "رضایی", "رضایی", true},
            {"rank", "دو", "دو", true},
            {"date", "1400/4/23", "1400/4/23", true}};
  }
  static QStringList columns() { return {"name", "bossName", "rank", "date"}; }
  static FieldInput change() { return {"bossName", "احمدی", "احمدی", true}; }
};

template <>
struct Register<User> {
  using Page = UsersPage;
  using Database = UserDatabase;
  static std::vector<FieldInput> inputs() {
    return {{"firstName", "علی", "علی", true},    {"lastName", "کریمی", "کریمی", true},
            {"rank", "سه", "سه", true},           {"personnelNumber", "P-12 ب", "P-12 ب", true},
            {"post", "کارشناس", "کارشناس", true}, {"date", "1399/12/30", "1399/12/30", true}};
  }
  // post and date have no column, so the change of post is checked in the record only, not in a
  // table cell.
  static QStringList columns() { return {"firstName", "lastName", "rank", "personnelNumber"}; }
  static FieldInput change() { return {"post", "مدیر", "مدیر", true}; }
};

template <>
struct Register<Account> {
  using Page = AccountsPage;
  using Database = AccountDatabase;
  static std::vector<FieldInput> inputs() {
    // Only type is required. bankName is typed padded and expected trimmed, and nationalId is
    // expected as a JSON number.
    return {{"type", "حقوقی", "حقوقی", true},
            {"bankName", " ملت ", "ملت", false},
            {"branchName", "مرکزی", "مرکزی", false},
            {"branchCode", "1020", "1020", false},
            {"accountNumber", "1234567890123456", "1234567890123456", false},
            {"shebaNumber", "120000000000000000000001", "120000000000000000000001", false},
            {"ownerName", "شرکت الف", "شرکت الف", false},
            {"nationalId", "1234567890", 1234567890, false},
            {"companyName", "الف", "الف", false},
            {"companyRegisterCode", "99887766", "99887766", false}};
  }
  static QStringList columns() { return {"type", "bankName", "accountNumber"}; }
  static FieldInput change() { return {"bankName", "سپه", "سپه", false}; }
};

template <>
struct Register<AnnualTradingLevel> {
  using Page = AnnualTradingLevelsPage;
  using Database = AnnualTradingLevelDatabase;
  static std::vector<FieldInput> inputs() {
    return {{"year", "1402", "1402", true},
            {"tradingLevel", "متوسط", "متوسط", true},
            {"price", "2500", "2500", true}};
  }
  static QStringList columns() { return {"year", "tradingLevel", "price"}; }
  static FieldInput change() { return {"price", "3000", "3000", true}; }
};

// One fixture per kind: Reg gives the data, Page the list page, View the editor type from
// RegisterTraits. page is set in SetUp, and every helper reaches the editor through it.
template <class Kind>
class RegisterEditorsTest : public NavigatorWindow {
 protected:
  using Reg = Register<Kind>;
  using Page = typename Reg::Page;
  using View = typename RegisterTraits<Kind>::Editor;

  void SetUp() override {
    NavigatorWindow::SetUp();
    page = openPage<Page>();
  }

  // Null when the navigator's current page is not this kind's editor, for example after a save has
  // returned to the list; callers assert on it.
  View* editor() const { return dynamic_cast<View*>(navigator->currentPage()); }

  View* openAdd() {
    page->cubit().onAddTap();
    return editor();
  }

  View* openRow(int row) {
    // Taps the record at that index of the cubit's list, so the index follows the cubit's order,
    // not the table's; at() throws when the index is out of range.
    page->cubit().onItemTap(page->cubit().itemsInDatabase()->at(size_t(row)));
    return editor();
  }

  // A record as the store would hold it, from the inputs' stored values but `without`.
  void store(const QString& without = QString()) {
    QJsonObject json{{"selected", false}};
    for (const FieldInput& input : Reg::inputs())
      if (input.name != without)
        json.insert(input.name, input.stored);
    auto record = Kind::fromJson(json);
    // A fixed creation time gives every seeded record the same timestamp on every run.
    record->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
    database()->add(record);
    // Has the page cubit start again from the database, so the seeded record is in itemsInDatabase
    // before openRow.
    page->cubit().onInitSate();
  }

  std::shared_ptr<typename Reg::Database> database() { return db<typename Reg::Database>(); }
  std::vector<std::shared_ptr<Kind>> stored() { return database()->getAll(); }

  static void fill(View* view, const FieldInput& input) {
    // An ASSERT here leaves only fill(); the calling test goes on and fails on its own later
    // checks.
    FormField* field = view->field(input.name);
    ASSERT_NE(field, nullptr) << input.name.toStdString();
    if (auto* drop = qobject_cast<CustomDropDownField*>(field)) {
      // Chooses by text; findText gives -1 for a text not in the list, which leaves no option
      // chosen rather than failing here.
      drop->comboBox()->setCurrentIndex(drop->comboBox()->findText(input.typed));
      return;
    }
    // Every field that is not a drop-down must be a TextFieldNormal whose editor is a one-line or
    // a multi-line edit.
    QWidget* editor = static_cast<TextFieldNormal*>(field)->editor();
    // Cleared first, so typing into a stored record's field replaces its value instead of
    // appending to it.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->clear();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(editor))
      multi->clear();
    typeInto(editor, input.typed);
  }

  static QString shownText(FormField* field) {
    if (auto* drop = qobject_cast<CustomDropDownField*>(field))
      return drop->comboBox()->currentText();
    QWidget* editor = static_cast<TextFieldNormal*>(field)->editor();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      return line->text();
    // Any editor that is not a QLineEdit must be a QPlainTextEdit here.
    return qobject_cast<QPlainTextEdit*>(editor)->toPlainText();
  }

  static bool takesInput(FormField* field) {
    if (auto* drop = qobject_cast<CustomDropDownField*>(field))
      return !drop->comboBox()->testAttribute(Qt::WA_TransparentForMouseEvents);
    return static_cast<TextFieldNormal*>(field)->editor()->isEnabled();
  }

  QString cell(int row, int column) const {
    // Column 0 is the row number and record fields follow from column 1.
    auto* model = page->listTemplate()->table()->view()->model();
    return model->index(row, column).data().toString();
  }

  Page* page = nullptr;
};

using Kinds = testing::Types<Credit, FormModel, ConsumableMaterial, Wage, Office, User, Account,
                             AnnualTradingLevel>;
// Each TYPED_TEST below runs once for each kind in this list, on a fresh fixture.
TYPED_TEST_SUITE(RegisterEditorsTest, Kinds);

TYPED_TEST(RegisterEditorsTest, AddWithEveryFieldFilledListsTheNewRow) {
  auto* view = this->openAdd();
  ASSERT_NE(view, nullptr);
  // id is shown only for a record that already exists.
  EXPECT_EQ(view->field("id"), nullptr) << "no id field in add mode";
  for (const FieldInput& input : TestFixture::Reg::inputs())
    this->fill(view, input);
  this->pressButton(view, "crudAdd");

  // A successful add returns the navigator to the list page.
  ASSERT_EQ(this->navigator->currentPage(), this->page);
  const auto records = this->stored();
  ASSERT_EQ(records.size(), 1u);
  const QJsonObject json = records[0]->toJson();
  for (const FieldInput& input : TestFixture::Reg::inputs()) {
    EXPECT_EQ(json.value(input.name), input.stored) << input.name.toStdString();
  }
  // Row numbers start at 1.
  EXPECT_EQ(this->cell(0, 0), "1");
  const QStringList columns = TestFixture::Reg::columns();
  for (int i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(this->cell(0, i + 1), storedText(json.value(columns[i]))) << columns[i].toStdString();
  }
}

TYPED_TEST(RegisterEditorsTest, EachRequiredFieldLeftEmptyIsRefusedUnderIt) {
  // One add per field on a fresh editor, leaving that field alone. Accepted adds of optional
  // fields pile up, so counts are taken against the count before each round.
  for (const FieldInput& left : TestFixture::Reg::inputs()) {
    SCOPED_TRACE(left.name.toStdString());
    const size_t before = this->stored().size();
    auto* view = this->openAdd();
    ASSERT_NE(view, nullptr);
    for (const FieldInput& input : TestFixture::Reg::inputs())
      if (input.name != left.name)
        this->fill(view, input);
    this->pressButton(view, "crudAdd");

    if (left.required) {
      // Only the field left empty shows the message; every filled field must show none.
      EXPECT_EQ(view->field(left.name)->errorText(), kFill);
      for (const FieldInput& input : TestFixture::Reg::inputs()) {
        if (input.name != left.name) {
          EXPECT_EQ(view->field(input.name)->errorText(), "") << input.name.toStdString();
        }
      }
      EXPECT_EQ(this->stored().size(), before) << "nothing stored";
      EXPECT_EQ(this->navigator->currentPage(), view);
      // Back leaves the refused editor, so the next round starts from the list page, as the last
      // assert of the loop checks.
      this->pressButton(view, "crudBack");
    } else {
      ASSERT_EQ(this->stored().size(), before + 1) << "accepted empty";
      // Reads front() as the record just added.
      EXPECT_TRUE(isEmptyValue(this->stored().front()->toJson().value(left.name)));
    }
    ASSERT_EQ(this->navigator->currentPage(), this->page);
  }
}

TYPED_TEST(RegisterEditorsTest, ViewModeShowsEveryStoredValueDisabled) {
  this->store();
  auto* view = this->openRow(0);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->field("id"), nullptr);
  // Expects id 1 for the only record stored.
  EXPECT_EQ(this->shownText(view->field("id")), "1");
  for (const FieldInput& input : TestFixture::Reg::inputs()) {
    FormField* field = view->field(input.name);
    ASSERT_NE(field, nullptr) << input.name.toStdString();
    EXPECT_EQ(this->shownText(field), storedText(input.stored)) << input.name.toStdString();
    EXPECT_FALSE(this->takesInput(field)) << input.name.toStdString();
  }
  // After Edit every record field takes input, while id stays locked.
  this->pressButton(view, "crudEdit");
  for (const FieldInput& input : TestFixture::Reg::inputs()) {
    EXPECT_TRUE(this->takesInput(view->field(input.name))) << input.name.toStdString();
  }
  EXPECT_FALSE(this->takesInput(view->field("id")));
}

TYPED_TEST(RegisterEditorsTest, EditAndSaveChangesTheRowInPlace) {
  this->store();
  // Kept to check later that saving changed this same object in the cubit's list rather than
  // putting a new one there.
  const auto shown = this->page->cubit().itemsInDatabase()->at(0);
  auto* view = this->openRow(0);
  ASSERT_NE(view, nullptr);
  this->pressButton(view, "crudEdit");
  const FieldInput change = TestFixture::Reg::change();
  this->fill(view, change);
  this->pressButton(view, "crudSave");

  ASSERT_EQ(this->navigator->currentPage(), this->page);
  EXPECT_EQ(this->page->cubit().itemsInDatabase()->at(0), shown) << "the same record";
  // The object shown on the list holds the new value, not only the database's copy.
  EXPECT_EQ(shown->toJson().value(change.name), change.stored);
  const auto records = this->stored();
  ASSERT_EQ(records.size(), 1u);
  const QJsonObject json = records[0]->toJson();
  for (const FieldInput& input : TestFixture::Reg::inputs()) {
    EXPECT_EQ(json.value(input.name), input.name == change.name ? change.stored : input.stored)
        << input.name.toStdString();
  }
  // indexOf gives -1 for a field with no column, as for User's post, and the cell check is
  // skipped; otherwise +1 steps past the row number column.
  const int column = int(TestFixture::Reg::columns().indexOf(change.name));
  if (column >= 0) {
    EXPECT_EQ(this->cell(0, column + 1), storedText(change.stored));
  }
}

TYPED_TEST(RegisterEditorsTest, AStoredRecordLackingAFieldShowsItEmpty) {
  for (const FieldInput& missing : TestFixture::Reg::inputs()) {
    SCOPED_TRACE(missing.name.toStdString());
    // Emptied each round, so openRow(0) reaches the record seeded next.
    for (const auto& record : this->stored())
      this->database()->deleteItem(record);
    this->store(missing.name);
    auto* view = this->openRow(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(this->shownText(view->field(missing.name)), "");
    this->pressButton(view, "crudEdit");
    // Saving without a change: a required blank field must be refused in place with nothing
    // written, while an optional one saves and returns to the list.
    this->pressButton(view, "crudSave");
    if (missing.required) {
      EXPECT_EQ(view->field(missing.name)->errorText(), kFill);
      EXPECT_TRUE(isEmptyValue(this->stored().front()->toJson().value(missing.name)));
      // Filling the field lets the second save succeed.
      this->fill(view, missing);
      this->pressButton(view, "crudSave");
    }
    ASSERT_EQ(this->navigator->currentPage(), this->page);
    const QJsonValue now = this->stored().front()->toJson().value(missing.name);
    if (missing.required) {
      EXPECT_EQ(now, missing.stored);
    } else {
      EXPECT_TRUE(isEmptyValue(now));
    }
  }
}

}  // namespace
