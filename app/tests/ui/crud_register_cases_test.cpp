/*
 * Tests single editors opened straight in an EditorWindow. `open<View>(true)` gives an empty add
 * form, and `open<View>(false, record)` shows a stored record. The helpers reach a field's
 * QLineEdit or QComboBox by its name. The tests then press the frame's named buttons and check the
 * shown text, the controller's text, error messages, labels, layout geometry and what the database
 * holds. `result` gains a value once an add or save goes through, so each check of it follows a
 * press.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "crud_test_window.h"
#include "database/account_database.h"
#include "database/annual_trading_level_database.h"
#include "database/building_database.h"
#include "database/form_model_database.h"
#include "database/office_database.h"
#include "pages/crud_views/account/account_crud_view.h"
#include "pages/crud_views/annual_trading_level/annual_trading_level_crud_view.h"
#include "pages/crud_views/building/building_crud_view.h"
#include "pages/crud_views/credit/credit_crud_view.h"
#include "pages/crud_views/form_model/form_model_crud_view.h"
#include "pages/crud_views/office/office_crud_view.h"
#include "wait.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/text_field_normal.h"

// The edge cases of single editors that a table over all of them does not reach: digit
// limits and pastes, numbers read from text, labels that follow a choice, the growing
// content, dates, texts set other than by typing, and the line-up of a form row.
namespace {

// The message a required field shows when it is left empty or blank.
const QString kFill = QStringLiteral("جای خالی را پر کنید");

class EditorCaseTest : public EditorWindow {
 protected:
  // Returns null when the field is not a TextFieldNormal or its editor is not a QLineEdit. Callers
  // assert before using it.
  static QLineEdit* line(const CrudViewBase* view, const QString& name) {
    auto* field = qobject_cast<TextFieldNormal*>(view->field(name));
    return field ? qobject_cast<QLineEdit*>(field->editor()) : nullptr;
  }
  static QComboBox* combo(const CrudViewBase* view, const QString& name) {
    auto* field = qobject_cast<CustomDropDownField*>(view->field(name));
    return field ? field->comboBox() : nullptr;
  }
  static void choose(const CrudViewBase* view, const QString& name, const QString& option) {
    QComboBox* box = combo(view, name);
    ASSERT_NE(box, nullptr);
    // An option that is not in the list gives `findText` -1, which leaves the box with no current
    // item instead of failing here.
    box->setCurrentIndex(box->findText(option));
  }
  static QString label(const CrudViewBase* view, const QString& name) {
    return view->field(name)->labelText();
  }

  template <class Kind, class Database>
  std::shared_ptr<Kind> storedRecord(QJsonObject json) {
    json.insert("selected", false);
    auto record = Kind::fromJson(json);
    // Each one newer than the last: the database lists the newest first.
    record->createdAt = QStringLiteral("2024-05-01 10:00:00.%1").arg(++stamps_, 3, 10, QChar('0'));
    db<Database>()->add(record);
    return db<Database>()->getAll().front();
  }

  // Starts at zero in each test, since gtest builds a new fixture per test.
  int stamps_ = 0;
};

TEST_F(EditorCaseTest, DigitFieldsLetOnlyDigitsThroughAndStopAtTheirLength) {
  struct Case {
    const char* field;
    QString typed;
    QString shown;
  };
  const QString twenty = "12345678901234567890";
  // The limits are 16 for the account number, 24 for the sheba number and 10 for the national id.
  // For example, 40 typed digits in "shebaNumber" keep the first 24. In the mixed case only the
  // ASCII 1, 2 and final 3 survive.
  const Case cases[] = {
      {"accountNumber", twenty, twenty.left(16)},
      {"shebaNumber", twenty + twenty, (twenty + twenty).left(24)},
      {"nationalId", twenty, twenty.left(10)},
      {"companyRegisterCode", twenty + twenty, twenty + twenty},  // no limit
      {"accountNumber", QString::fromUtf8("1 a-2.۳٤3"), "123"},   // Persian, Arabic-Indic out
      {"bankName", QString::fromUtf8("ملت 12"), QString::fromUtf8("ملت 12")},  // plain text
  };
  auto* view = open<AccountCrudView>(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    QLineEdit* input = line(view, c.field);
    ASSERT_NE(input, nullptr);
    // Typing appends, and "accountNumber" appears twice, so each case starts empty.
    input->clear();
    typeInto(input, c.typed);
    EXPECT_EQ(input->text(), c.shown);
    // The controller holds the filtered text too, so the limit reaches what will be saved.
    EXPECT_EQ(view->controller(c.field)->text(), c.shown);
  }
}

// Filtering first turns "12a345" into "12345", then the cut gives "1234". Cutting first would give
// "12a3" and then "123".
TEST_F(EditorCaseTest, APasteIsFilteredBeforeItIsCutToTheLength) {
  auto* view = open<AnnualTradingLevelCrudView>(true);
  QLineEdit* year = line(view, "year");
  year->setFocus();
  QGuiApplication::clipboard()->setText("12a345");
  year->paste();
  if (year->text().isEmpty())  // a platform without a clipboard: the same insertion
    year->insert("12a345");
  EXPECT_EQ(year->text(), "1234");
  EXPECT_EQ(view->controller("year")->text(), "1234");

  typeInto(year, "9");  // a full field refuses more
  EXPECT_EQ(year->text(), "1234");
}

// What an editor saves is what its fields show, however the text got there.
TEST_F(EditorCaseTest, TextSetOtherThanByTypingIsSavedAndFilteredAlike) {
  auto building = std::make_shared<Building>();
  building->name = QStringLiteral("قدیم");
  db<BuildingDatabase>()->add(building);
  auto* view = open<BuildingCrudView>(false, db<BuildingDatabase>()->getAll().front());
  pressButton(view, "crudEdit");
  QLineEdit* name = line(view, "name");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(name);
  ASSERT_NE(accessible, nullptr);
  ASSERT_NE(accessible->editableTextInterface(), nullptr);
  // Replaces the whole text through accessibility, with no key events at all.
  accessible->editableTextInterface()->replaceText(0, int(name->text().size()),
                                                   QStringLiteral("ساختمان نو"));
  EXPECT_EQ(name->text(), QStringLiteral("ساختمان نو"));
  pressButton(view, "crudSave");
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(db<BuildingDatabase>()->getAll().front()->name, QStringLiteral("ساختمان نو"));

  auto* level = open<AnnualTradingLevelCrudView>(true);
  // "14a025" is filtered to "14025", then cut to four digits: "1402".
  line(level, "year")->setText("14a025");
  EXPECT_EQ(line(level, "year")->text(), "1402");
  // Only the 'x' is dropped. "070" keeps its leading zero because the price stays text.
  line(level, "price")->setText("0x70");
  choose(level, "tradingLevel", QStringLiteral("بزرگ"));
  // Clears the earlier save's result so the check below answers for this add alone.
  result.reset();
  pressButton(level, "crudAdd");
  ASSERT_TRUE(result.has_value());
  const auto stored = db<AnnualTradingLevelDatabase>()->getAll();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->year, "1402");
  EXPECT_EQ(stored[0]->price, "070");
}

TEST_F(EditorCaseTest, TheNationalIdIsANumberAndOnlyTheTypeIsRequired) {
  auto* view = open<AccountCrudView>(true);
  // The first add of an empty form fails only on "type"; the test does not check the other fields'
  // messages.
  pressButton(view, "crudAdd");
  EXPECT_EQ(view->field("type")->errorText(), kFill);
  choose(view, "type", QStringLiteral("کاویرا"));
  typeInto(line(view, "nationalId"), "0012345678");
  pressButton(view, "crudAdd");
  ASSERT_TRUE(result.has_value());

  const auto account = db<AccountDatabase>()->getAll().front();
  // The national id is stored as an integer, so "0012345678" loses its leading zeros. It is shown
  // back as "12345678".
  EXPECT_EQ(account->nationalId, 12345678);
  EXPECT_EQ(account->bankName, QString(""));
  EXPECT_EQ(account->companyRegisterCode, QString(""));
  auto* shown = open<AccountCrudView>(false, account);
  EXPECT_EQ(line(shown, "nationalId")->text(), "12345678");
  EXPECT_EQ(combo(shown, "type")->currentText(), QStringLiteral("کاویرا"));
}

TEST_F(EditorCaseTest, ThePriceLabelFollowsTheChosenLevel) {
  struct Case {
    const char* level;
    const char* label;
  };
  // The last case returns to the first level, so the label must change back rather than keep
  // "(سقف)".
  const Case cases[] = {
      {"کوچک", "میلیون ریال (کف)"},
      {"بزرگ", "میلیون ریال (سقف)"},
      {"متوسط", "میلیون ریال (سقف)"},
      {"کوچک", "میلیون ریال (کف)"},
  };
  auto* view = open<AnnualTradingLevelCrudView>(true);
  EXPECT_EQ(label(view, "price"), QStringLiteral("میلیون ریال"));
  for (const Case& c : cases) {
    choose(view, "tradingLevel", QString::fromUtf8(c.level));
    EXPECT_EQ(label(view, "price"), QString::fromUtf8(c.label)) << c.level;
  }
}

TEST_F(EditorCaseTest, AShownLevelSetsThePriceLabelAtOnce) {
  struct Case {
    QJsonValue level;
    const char* label;
  };
  const Case cases[] = {
      {QStringLiteral("متوسط"), "میلیون ریال (سقف)"},
      {QStringLiteral("کوچک"), "میلیون ریال (کف)"},
      {QStringLiteral("خیلی بزرگ"), "میلیون ریال"},  // any other text leaves it
      {QJsonValue(), "میلیون ریال"},
  };
  for (const Case& c : cases) {
    auto record = storedRecord<AnnualTradingLevel, AnnualTradingLevelDatabase>(
        {{"year", "1401"}, {"tradingLevel", c.level}, {"price", "10"}});
    // A view on the stack that is never shown, so the label must be set while the record is
    // loaded. It is destroyed at the end of each pass.
    AnnualTradingLevelCrudView view(false, record);  // not yet shown: no event has run
    EXPECT_EQ(label(&view, "price"), QString::fromUtf8(c.label)) << c.label;
  }
}

// A level chosen after typing leaves the year and price alone. Both are saved as typed: "99" with
// fewer than four digits, and "007" with its zeros.
TEST_F(EditorCaseTest, ChangingTheLevelKeepsWhatWasTypedAndThePriceIsStoredAsTyped) {
  auto record = storedRecord<AnnualTradingLevel, AnnualTradingLevelDatabase>(
      {{"year", "1401"}, {"tradingLevel", "بزرگ"}, {"price", "10"}});
  auto* view = open<AnnualTradingLevelCrudView>(false, record);
  EXPECT_EQ(label(view, "price"), QStringLiteral("میلیون ریال (سقف)"));
  pressButton(view, "crudEdit");
  line(view, "year")->clear();
  typeInto(line(view, "year"), "99");
  line(view, "price")->clear();
  typeInto(line(view, "price"), "007");
  choose(view, "tradingLevel", QStringLiteral("کوچک"));
  EXPECT_EQ(label(view, "price"), QStringLiteral("میلیون ریال (کف)"));
  EXPECT_EQ(line(view, "year")->text(), "99");
  EXPECT_EQ(line(view, "price")->text(), "007");
  pressButton(view, "crudSave");
  ASSERT_TRUE(result.has_value());
  const auto saved = db<AnnualTradingLevelDatabase>()->getAll().front();
  EXPECT_EQ(saved->year, "99") << "fewer than four digits are accepted";
  EXPECT_EQ(saved->price, "007");
  EXPECT_EQ(saved->tradingLevel, QStringLiteral("کوچک"));
}

TEST_F(EditorCaseTest, TheTradingLevelFieldsAreSpreadOverTheLine) {
  auto* view = open<AnnualTradingLevelCrudView>(true);
  // Boxes are measured from each field's parent holder in the coordinates of the "crudFields"
  // area.
  QWidget* area = view->form()->findChild<QWidget*>("crudFields");
  ASSERT_NE(area, nullptr);
  const auto box = [&](const QString& name) {
    QWidget* holder = view->field(name)->parentWidget();
    return QRect(holder->mapTo(area, QPoint()), holder->size());
  };
  // In a right-to-left row the first field ends at the area's right edge and the last starts at
  // its left edge.
  EXPECT_EQ(box("year").right(), area->width() - 1) << "the first at the start edge";
  EXPECT_EQ(box("price").left(), 0) << "the last at the end edge";
  EXPECT_EQ(box("year").top(), box("price").top());
  // Each gap is the left edge of the earlier field minus the right edge of the later one. The two
  // must match within a pixel.
  const int firstGap = box("year").left() - box("tradingLevel").right();
  const int secondGap = box("tradingLevel").left() - box("price").right();
  EXPECT_GT(firstGap, 40);
  EXPECT_NEAR(firstGap, secondGap, 1);
}

TEST_F(EditorCaseTest, CreditChoicesAreTheRecordsLists) {
  auto* view = open<CreditCrudView>(true);
  const auto items = [&](const QString& name) {
    return qobject_cast<CustomDropDownField*>(view->field(name))->items();
  };
  // The order of the two supply places is part of the check.
  EXPECT_EQ(items("supplyPlace"), (QStringList{"کاویرایی", "استانی"}));
  EXPECT_EQ(items("group").size(), 8);
  EXPECT_TRUE(items("group").contains("عمرانی"));
  EXPECT_TRUE(items("type").contains("عمرانی"));
  EXPECT_EQ(label(view, "type"), QStringLiteral("نوع اعتبار"));
}

TEST_F(EditorCaseTest, TheContentKeepsItsInnerLinesAndTheEditorScrolls) {
  auto* view = open<FormModelCrudView>(true);
  typeInto(line(view, "name"), QStringLiteral("فرم"));
  typeInto(line(view, "usage"), QStringLiteral("اداری"));
  auto* content = qobject_cast<QPlainTextEdit*>(
      static_cast<TextFieldNormal*>(view->field("content"))->editor());
  ASSERT_NE(content, nullptr);
  // Spaces and line breaks alone count as empty and get `kFill`.
  typeInto(content, " \n \n");
  pressButton(view, "crudAdd");
  EXPECT_EQ(view->field("content")->errorText(), kFill) << "blanks and line breaks only";

  QString lines;
  for (int i = 1; i <= 60; ++i)
    lines += QStringLiteral("سطر %1\n").arg(i);
  content->clear();
  // A leading line break before 60 lines. The stored text is `lines.trimmed()`, so the outer
  // breaks go and the inner ones stay.
  typeInto(content, "\n" + lines);
  auto* scroll = view->findChild<QScrollArea*>("crudScroll");
  ASSERT_NE(scroll, nullptr);
  // Layout is posted, so the scroll range is polled instead of read at once.
  EXPECT_TRUE(eventually([&] { return scroll->verticalScrollBar()->maximum() > 0; }))
      << "the whole editor scrolls";
  EXPECT_EQ(view->field("name")->parentWidget()->width(), 250);
  EXPECT_GT(view->field("content")->width(), 500) << "the whole width of the form";

  pressButton(view, "crudAdd");
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(db<FormModelDatabase>()->getAll().front()->content, lines.trimmed());
}

TEST_F(EditorCaseTest, DatesAreCheckedAsTyped) {
  struct Case {
    QString typed;
    QString error;
  };
  const QString invalid = QStringLiteral("تاریخ وارد شده معتبر نیست");
  // The zero-padded month, the trailing space and "1500/1/1" are refused as invalid; blanks get
  // `kFill`. Only "1400/4/23" passes, and it is stored as typed.
  const Case cases[] = {
      {"1400/04/23", invalid}, {"1400/4/23 ", invalid}, {"1500/1/1", invalid},
      {"   ", kFill},          {"1400/4/23", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    auto* view = open<OfficeCrudView>(true);
    // The other required fields are filled, so only the date decides the outcome.
    for (const char* name : {"name", "bossName", "rank"})
      typeInto(line(view, name), QStringLiteral("الف"));
    typeInto(line(view, "date"), c.typed);
    pressButton(view, "crudAdd");
    EXPECT_EQ(view->field("date")->errorText(), c.error);
    if (c.error.isEmpty()) {
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(db<OfficeDatabase>()->getAll().front()->date, c.typed);
    }
  }
}

// An error text under one field of a row leaves the row's fields aligned at their tops.
TEST_F(EditorCaseTest, AFieldWithAnErrorKeepsItsRowAlignedAtTheTop) {
  auto* view = open<OfficeCrudView>(true);
  // "rank" is left empty, so it is the only field in the row with a message.
  typeInto(line(view, "name"), QStringLiteral("اداره"));
  typeInto(line(view, "bossName"), QStringLiteral("رضایی"));
  pressButton(view, "crudAdd");
  // Lets the layout take in the new message before positions are read.
  QApplication::processEvents();
  ASSERT_EQ(view->field("rank")->errorText(), kFill);
  ASSERT_EQ(view->field("name")->errorText(), "");
  // Both the fields and the boxes typed into, which are what the eye lines up.
  const auto top = [&](const QWidget* widget) { return widget->mapTo(view, QPoint()).y(); };
  for (const QString& name : {QStringLiteral("bossName"), QStringLiteral("rank")}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(top(view->field(name)), top(view->field("name")));
    EXPECT_EQ(top(line(view, name)), top(line(view, "name")));
  }
}

}  // namespace
