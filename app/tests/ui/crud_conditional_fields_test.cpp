/*
 * Drives the contract and prepayment editors step by step, checking which fields the form holds
 * after each choice and what the store holds afterwards. ConditionalFieldsTest::run empties the
 * database for each Case, adds its stored record when there is one, and opens the real list page.
 * It then enters the editor either to add or on that row. take applies each Step to a field looked
 * up by name in the view, typing, choosing, pressing or checking what it shows. After the steps
 * the editor must be back at the list, the store must hold exactly one record, and each expected
 * key is compared with that record's JSON.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <vector>

#include "crud_test_window.h"
#include "database/contract_database.h"
#include "database/prepayment_database.h"
#include "pages/list_pages/contracts/contracts_page.h"
#include "pages/list_pages/legal_deductions/legal_deductions_page.h"
#include "pages/list_pages/prepayments/prepayments_page.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/text_field_normal.h"

// Fields that come and go with a choice, and numbers read from digits: each case opens the
// editor from its real list page over real box files (to add, or on a stored row), takes
// the steps a user takes, and reads back what the store then holds.
namespace {

const QString kFill = QStringLiteral("جای خالی را پر کنید");
// QJsonObject::value gives Undefined for an absent key, so an expectation of kMissing passes only
// when the key is missing altogether, unlike an empty string or 0.
const QJsonValue kMissing = QJsonValue(QJsonValue::Undefined);

// What a user does, or what the editor must then show.
struct Step {
  enum Kind {
    choose,   // the option `text` in the drop-down `field`
    type,     // `text` typed into the emptied text field `field`
    press,    // the button `field` ("crudAdd", "crudEdit", "crudSave")
    shows,    // the field is part of the form and shows `text`
    absent,   // the field is not part of the form
    refused,  // the field shows "جای خالی را پر کنید"
  };
  Kind kind;
  QString field;
  // Defaults to empty, so press and absent steps, built from a kind and a name only, carry no
  // text.
  QString text = {};
};

// Steps run in order; only the keys listed in expected are compared, and any other key of the
// record goes unchecked.
struct Case {
  const char* what;
  QJsonObject stored;  // opened from its row when not empty, else the editor adds
  std::vector<Step> steps;
  QJsonObject expected;  // the stored record's values afterwards; kMissing: not held
};

class ConditionalFieldsTest : public NavigatorWindow {
 protected:
  template <class Page, class Database>
  void run(const Case& c) {
    SCOPED_TRACE(c.what);
    // Deleting every record first makes the size check below mean one record in the store after
    // the steps: an add added one, and a save did not add a second.
    for (const auto& record : db<Database>()->getAll())
      db<Database>()->deleteItem(record);
    if (!c.stored.isEmpty()) {
      QJsonObject json = c.stored;
      // The stored JSON gets a "selected" key set to false before fromJson builds the item.
      json.insert("selected", false);
      db<Database>()->add(Database::Item::element_type::fromJson(json));
    }
    auto* page = openPage<Page>();
    // An empty stored object means add mode; otherwise the first row is tapped, which is the only
    // record, the one just added.
    if (c.stored.isEmpty())
      page->cubit().onAddTap();
    else
      page->cubit().onItemTap(page->cubit().itemsInDatabase()->front());
    // The tap pushes the editor onto the navigator; if the current page is not a CrudViewBase, the
    // case stops here.
    auto* view = dynamic_cast<CrudViewBase*>(navigator->currentPage());
    ASSERT_NE(view, nullptr);
    for (const Step& step : c.steps)
      take(view, step);
    // Each case ends with an add or a save that succeeds, which closes the editor and leaves the
    // list page current.
    EXPECT_EQ(navigator->currentPage(), page) << "the editor has closed";
    const auto records = db<Database>()->getAll();
    ASSERT_EQ(records.size(), 1u);
    const QJsonObject json = records.front()->toJson();
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
      EXPECT_EQ(json.value(it.key()), it.value()) << it.key().toStdString();
    // Pops the list page so the next case's openPage starts again from the page below it.
    navigator->pop();
  }

  static void take(CrudViewBase* view, const Step& step) {
    SCOPED_TRACE(step.field.toStdString() + " " + step.text.toStdString());
    FormField* field = view->field(step.field);
    // A field counts as in the form only when it exists and is visible within the view, so a
    // hidden conditional field reads as absent although its widget still exists.
    const bool inForm = field && field->isVisibleTo(view);
    switch (step.kind) {
      case Step::choose: {
        ASSERT_TRUE(inForm);
        QComboBox* box = qobject_cast<CustomDropDownField*>(field)->comboBox();
        // findText gives -1 when no option matches, and index -1 clears the box, so a misspelt
        // option leaves it unchosen instead of failing here.
        box->setCurrentIndex(box->findText(step.text));
        // Lets any queued reaction to the choice run before the next step looks at the form.
        QApplication::processEvents();
        break;
      }
      case Step::type: {
        ASSERT_TRUE(inForm);
        auto* line = qobject_cast<QLineEdit*>(static_cast<TextFieldNormal*>(field)->editor());
        // Clearing first makes the typed text the whole value; "0012" typed into year is read back
        // as 12.
        line->clear();
        typeInto(line, step.text);
        break;
      }
      case Step::press:
        // The step's field name doubles as the button's object name, turned into Latin-1 for the
        // char pointer lookup.
        pressButton(view, step.field.toLatin1().constData());
        break;
      case Step::shows:
        ASSERT_TRUE(inForm);
        EXPECT_EQ(shownText(field), step.text);
        break;
      case Step::absent:
        EXPECT_FALSE(inForm);
        break;
      case Step::refused:
        ASSERT_TRUE(inForm);
        EXPECT_EQ(field->errorText(), kFill);
        break;
    }
  }

  // A drop-down shows its combo's current text, empty while nothing is chosen; any other field is
  // read as a text field's QLineEdit.
  static QString shownText(FormField* field) {
    if (auto* drop = qobject_cast<CustomDropDownField*>(field))
      return drop->comboBox()->currentText();
    return qobject_cast<QLineEdit*>(static_cast<TextFieldNormal*>(field)->editor())->text();
  }
};

// Builders for the case tables; press and absent leave the text empty.
Step choose(const char* field, const char* option) {
  return {Step::choose, field, option};
}
Step type(const char* field, const char* text) {
  return {Step::type, field, text};
}
Step press(const char* button) {
  return {Step::press, button};
}
Step shows(const char* field, const char* text) {
  return {Step::shows, field, text};
}
Step absent(const char* field) {
  return {Step::absent, field};
}
Step refused(const char* field) {
  return {Step::refused, field};
}

// Across these cases thirdType is in the form only while firstType is "امانی". In the first case
// "پیمانی" is chosen, thirdType stays absent, and the add stores "" for it.
TEST_F(ConditionalFieldsTest, TheThirdTypeBelongsToContractsHeldInTrust) {
  // Held by two stored cases: one edits it in place and one moves it out of trust.
  const QJsonObject inTrust{
      {"firstType", "امانی"}, {"secondType", "سرجمع"}, {"thirdType", "مصالح"}};
  // In the fifth case the stored "مصالح" shows and "دستمزدی" is chosen. After leaving trust and
  // coming back, "مصالح" shows again, and that is what the save stores: the choice made before
  // leaving is dropped.
  const Case cases[] = {
      {"by contract: never a third type, stored empty",
       {},
       {absent("thirdType"), choose("firstType", "پیمانی"), absent("thirdType"),
        choose("secondType", "سرجمع"), press("crudAdd")},
       {{"firstType", "پیمانی"}, {"secondType", "سرجمع"}, {"thirdType", ""}}},
      {"in trust: the third type is required",
       {},
       {choose("firstType", "امانی"), shows("thirdType", ""), choose("secondType", "فاکتوری"),
        press("crudAdd"), refused("thirdType"), choose("thirdType", "دستمزدی"), press("crudAdd")},
       {{"firstType", "امانی"}, {"secondType", "فاکتوری"}, {"thirdType", "دستمزدی"}}},
      {"leaving trust hides the third type and empties it",
       {},
       {choose("firstType", "امانی"), choose("thirdType", "مصالح"), choose("firstType", "پیمانی"),
        absent("thirdType"), choose("secondType", "قراردادی"), press("crudAdd")},
       {{"firstType", "پیمانی"}, {"thirdType", ""}}},
      {"a third type that comes back in add mode starts unchosen",
       {},
       {choose("firstType", "امانی"), choose("thirdType", "مصالح"), choose("firstType", "پیمانی"),
        choose("firstType", "امانی"), shows("thirdType", ""), choose("secondType", "سرجمع"),
        press("crudAdd"), refused("thirdType"), choose("thirdType", "دستمزدی"), press("crudAdd")},
       {{"thirdType", "دستمزدی"}}},
      {"a stored contract in trust shows its third type; back again it is the stored one",
       inTrust,
       {shows("thirdType", "مصالح"), press("crudEdit"), choose("thirdType", "دستمزدی"),
        choose("firstType", "پیمانی"), absent("thirdType"), choose("firstType", "امانی"),
        shows("thirdType", "مصالح"), press("crudSave")},
       {{"firstType", "امانی"}, {"thirdType", "مصالح"}}},
      {"saving a stored contract moved out of trust stores an empty third type",
       inTrust,
       {press("crudEdit"), choose("firstType", "پیمانی"), press("crudSave")},
       {{"firstType", "پیمانی"}, {"secondType", "سرجمع"}, {"thirdType", ""}}},
      {"a stored contract without a first type shows no third type",
       {{"secondType", "سرجمع"}},
       {shows("firstType", ""), absent("thirdType"), press("crudEdit"), press("crudSave"),
        refused("firstType"), choose("firstType", "پیمانی"), press("crudSave")},
       {{"firstType", "پیمانی"}, {"thirdType", ""}}},
  };
  for (const Case& c : cases)
    run<ContractsPage, ContractDatabase>(c);
}

TEST_F(ConditionalFieldsTest, TheInstallmentsBelongToProjectPrepayments) {
  // Holds installment values although its title is not "پروژه". When those fields never appear, an
  // edit and save stores them missing. Choosing "پروژه" in edit mode shows 5 and 7 from this
  // record instead.
  const QJsonObject consultant{{"year", 1401},
                               {"contractTitle", "مشاور"},
                               {"contractTitlePercent", 25},
                               {"firstInstallmentPercent", 5},
                               {"secondInstallmentPercent", 6},
                               {"thirdInstallmentPercent", 7}};
  // Digits are read as numbers and each field keeps only so many digits. "12345" in
  // contractTitlePercent shows "123" (three digits), "999" in an installment shows "99" (two
  // digits), and "1a4-0۳25" in year shows "1402": the non-digits drop and four digits remain.
  const Case cases[] = {
      {"no title: accepted, stored empty, numbers read from digits",
       {},
       {absent("firstInstallmentPercent"), type("year", "0012"),
        type("contractTitlePercent", "999"), press("crudAdd")},
       {{"year", 12},
        {"contractTitle", ""},
        {"contractTitlePercent", 999},
        {"firstInstallmentPercent", kMissing},
        {"secondInstallmentPercent", kMissing},
        {"thirdInstallmentPercent", kMissing}}},
      {"a project's three installments are required",
       {},
       {type("year", "1402"), choose("contractTitle", "پروژه"), type("contractTitlePercent", "100"),
        shows("firstInstallmentPercent", ""), press("crudAdd"), refused("firstInstallmentPercent"),
        refused("secondInstallmentPercent"), refused("thirdInstallmentPercent"),
        type("firstInstallmentPercent", "10"), type("secondInstallmentPercent", "20"),
        type("thirdInstallmentPercent", "30"), press("crudAdd")},
       {{"contractTitle", "پروژه"},
        {"contractTitlePercent", 100},
        {"firstInstallmentPercent", 10},
        {"secondInstallmentPercent", 20},
        {"thirdInstallmentPercent", 30}}},
      {"installments typed and then hidden are still stored",
       {},
       {type("year", "1402"), choose("contractTitle", "پروژه"), type("contractTitlePercent", "15"),
        type("firstInstallmentPercent", "1"), type("secondInstallmentPercent", "2"),
        type("thirdInstallmentPercent", "3"), choose("contractTitle", "مشاور"),
        absent("firstInstallmentPercent"), press("crudAdd")},
       {{"contractTitle", "مشاور"},
        {"firstInstallmentPercent", 1},
        {"secondInstallmentPercent", 2},
        {"thirdInstallmentPercent", 3}}},
      {"digits only, cut at each field's length",
       {},
       {type("year", "1a4-0۳25"), shows("year", "1402"), type("contractTitlePercent", "12345"),
        shows("contractTitlePercent", "123"), choose("contractTitle", "پروژه"),
        type("firstInstallmentPercent", "999"), shows("firstInstallmentPercent", "99"),
        type("secondInstallmentPercent", "0"), type("thirdInstallmentPercent", "07"),
        press("crudAdd")},
       {{"year", 1402},
        {"contractTitlePercent", 123},
        {"firstInstallmentPercent", 99},
        {"secondInstallmentPercent", 0},
        {"thirdInstallmentPercent", 7}}},
      {"installments whose fields never appeared are stored missing",
       consultant,
       {absent("firstInstallmentPercent"), press("crudEdit"), press("crudSave")},
       {{"year", 1401},
        {"contractTitle", "مشاور"},
        {"firstInstallmentPercent", kMissing},
        {"secondInstallmentPercent", kMissing},
        {"thirdInstallmentPercent", kMissing}}},
      {"a stored project shows its installments; one without them is refused until filled",
       {{"year", 1400},
        {"contractTitle", "پروژه"},
        {"contractTitlePercent", 20},
        {"firstInstallmentPercent", 4}},
       {shows("year", "1400"), shows("firstInstallmentPercent", "4"),
        shows("secondInstallmentPercent", ""), press("crudEdit"), press("crudSave"),
        refused("secondInstallmentPercent"), refused("thirdInstallmentPercent"),
        type("secondInstallmentPercent", "8"), type("thirdInstallmentPercent", "9"),
        press("crudSave")},
       {{"firstInstallmentPercent", 4},
        {"secondInstallmentPercent", 8},
        {"thirdInstallmentPercent", 9}}},
      {"a project chosen in edit mode starts from the stored installments",
       consultant,
       {press("crudEdit"), choose("contractTitle", "پروژه"), shows("firstInstallmentPercent", "5"),
        shows("thirdInstallmentPercent", "7"), type("secondInstallmentPercent", "60"),
        press("crudSave")},
       {{"contractTitle", "پروژه"},
        {"firstInstallmentPercent", 5},
        {"secondInstallmentPercent", 60},
        {"thirdInstallmentPercent", 7}}},
  };
  for (const Case& c : cases)
    run<PrepaymentsPage, PrepaymentDatabase>(c);
}

TEST_F(ConditionalFieldsTest, LongLabelsAreSetSmaller) {
  // A local Case that shadows the file-level one: a field name and the pixel size its label is
  // expected to have.
  struct Case {
    const char* field;
    int size;
  };
  const Case prepaymentCases[] = {{"year", 16},
                                  {"contractTitlePercent", 16},
                                  {"firstInstallmentPercent", 13},
                                  {"secondInstallmentPercent", 13},
                                  {"thirdInstallmentPercent", 13}};
  const Case deductionCases[] = {{"year", 16},
                                 {"goodPerformance", 16},
                                 {"prepaymentDepreciationAmount", 13},
                                 {"prepaymentAmount", 13}};
  // A generic lambda, so it accepts both arrays although their lengths differ; a label is found by
  // the field's object name plus ".label".
  const auto check = [](CrudViewBase* view, const auto& cases) {
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
      FormField* field = view->field(c.field);
      ASSERT_NE(field, nullptr) << c.field;
      auto* label = field->findChild<QLabel*>(field->objectName() + ".label");
      ASSERT_NE(label, nullptr) << c.field;
      EXPECT_EQ(label->font().pixelSize(), c.size) << c.field;
    }
  };
  openPage<PrepaymentsPage>()->cubit().onAddTap();
  auto* prepayment = dynamic_cast<CrudViewBase*>(navigator->currentPage());
  ASSERT_NE(prepayment, nullptr);
  // Choosing "پروژه" brings the installment fields into the form before their labels are checked.
  take(prepayment, choose("contractTitle", "پروژه"));
  check(prepayment, prepaymentCases);
  // The deductions list is opened over the prepayment editor without popping it, and its add
  // editor becomes the current page.
  openPage<LegalDeductionsPage>()->cubit().onAddTap();
  check(dynamic_cast<CrudViewBase*>(navigator->currentPage()), deductionCases);
}

}  // namespace
