/*
 * Tests the contract-document and legal-deduction editors through their real list pages. Each
 * editor links its record to a contract or credit by picking one of that record's texts. The
 * Linking traits give each kind its page, its databases, its field keys, two sample texts and the
 * other field values. LinkedChoiceTest stores linked and linking records with rising stamps, opens
 * editors from the page's add or item tap, and reads the stored link and the page's type cell.
 * Tests cover the offered options, which id a choice links on add and on save, a deleted linked
 * record, an unreadable linked register, and per-kind field handling.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableView>
#include <vector>

#include "crud_test_window.h"
#include "database/contract_database.h"
#include "database/contract_document_database.h"
#include "database/credit_database.h"
#include "database/legal_deduction_database.h"
#include "pages/list_pages/contract_documents/contract_documents_page.h"
#include "pages/list_pages/legal_deductions/legal_deductions_page.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/text_field_normal.h"

// The editors that link their record to a record of another register by one of its texts,
// through their real list pages over real box files: what the choice offers, which record a
// choice links on add and on save, a linked record that is gone, a register that cannot be
// read, and what the store then holds.
namespace {

const QString kFill = QStringLiteral("جای خالی را پر کنید");

// Declared only; each kind used by the tests supplies a specialization.
template <class Kind>
struct Linking;

template <>
struct Linking<ContractDocument> {
  using Page = ContractDocumentsPage;
  using Database = ContractDocumentDatabase;
  using Linked = Contract;
  using LinkedDatabase = ContractDatabase;
  // Object name of the choice field, the JSON key holding the link's id, and the key in the linked
  // record whose text the choice offers.
  static constexpr const char* choice = "contractFirstType";
  static constexpr const char* linkId = "contractId";
  static constexpr const char* linkedText = "firstType";
  static QString first() { return QStringLiteral("پیمانی"); }
  static QString second() { return QStringLiteral("امانی"); }
  // The other fields as typed, and as the store then holds them.
  static std::vector<std::pair<QString, QJsonValue>> typed() {
    // Each pair is both what is typed into the editor and what the stored JSON must hold
    // afterwards.
    return {{"name", "سند تحویل"}, {"content", "بند یک\nبند دو"}};
  }
};

template <>
struct Linking<LegalDeduction> {
  using Page = LegalDeductionsPage;
  using Database = LegalDeductionDatabase;
  using Linked = Credit;
  using LinkedDatabase = CreditDatabase;
  static constexpr const char* choice = "creditType";
  static constexpr const char* linkId = "creditId";
  static constexpr const char* linkedText = "type";
  static QString first() { return QStringLiteral("عمرانی"); }
  static QString second() { return QStringLiteral("غیر عمرانی"); }
  static std::vector<std::pair<QString, QJsonValue>> typed() {
    return {
        {"year", 1402},         {"employerShareInsurance", 5}, {"contractorShareInsurance", 17},
        {"valueAddedTax", 9},   {"goodPerformance", 10},       {"prepaymentDepreciationAmount", 25},
        {"prepaymentAmount", 0}};
  }
};

// Column of the page's table showing the linked record's text, read by typeCell.
constexpr int kTypeColumn = 2;

template <class Kind>
class LinkedChoiceTest : public NavigatorWindow {
 protected:
  using L = Linking<Kind>;
  using Page = typename L::Page;
  using Database = typename L::Database;
  using Linked = typename L::Linked;

  // Linked records holding these texts, listed in this order (the first the newest); their
  // ids in the same order. None: a record without the text.
  std::vector<qint64> storeLinked(const std::vector<std::optional<QString>>& texts) {
    // Filled by index while records are stored from last to first, so the ids still line up with
    // texts.
    std::vector<qint64> ids(texts.size());
    // Storing in reverse gives the first text the newest stamp. For four texts, index 3 gets
    // counter 1, and index 0 gets counter 4.
    for (size_t i = texts.size(); i-- > 0;) {
      QJsonObject json{{"selected", false}};
      // A nullopt leaves the text key out, making a linked record that has no text to offer.
      if (texts[i])
        json.insert(L::linkedText, *texts[i]);
      auto record = Linked::fromJson(json);
      record->createdAt = stamp();
      db<typename L::LinkedDatabase>()->add(record);
      // Read after add, so it is the id the store assigned.
      ids[i] = *record->id;
    }
    return ids;
  }

  // A record of this kind linked to `linkId`, with the other fields filled.
  void storeLinking(qint64 linkId) {
    // Built from JSON so the link key and the other fields take their stored form directly.
    QJsonObject json{{"selected", false}, {L::linkId, linkId}};
    for (const auto& [name, value] : L::typed())
      json.insert(name, value);
    auto record = Kind::fromJson(json);
    record->createdAt = stamp();
    db<Database>()->add(record);
  }

  // The counter becomes the three-digit millisecond part, 1 giving "001", so each later stamp
  // sorts after the earlier ones.
  QString stamp() {
    return QStringLiteral("2024-05-01 10:00:00.%1").arg(++stamps_, 3, 10, QChar('0'));
  }

  // Opens the page, taps add and returns the pushed editor; the result is nullptr if the current
  // page is not a CrudViewBase.
  CrudViewBase* openAdd() {
    page = openPage<Page>();
    page->cubit().onAddTap();
    return dynamic_cast<CrudViewBase*>(navigator->currentPage());
  }

  // Reuses an open page. The row indexes the page cubit's itemsInDatabase list.
  CrudViewBase* openRow(int row) {
    if (!page)
      page = openPage<Page>();
    page->cubit().onItemTap(page->cubit().itemsInDatabase()->at(size_t(row)));
    return dynamic_cast<CrudViewBase*>(navigator->currentPage());
  }

  static QComboBox* choiceBox(CrudViewBase* view) {
    auto* field = qobject_cast<CustomDropDownField*>(view->field(L::choice));
    return field ? field->comboBox() : nullptr;
  }

  static QStringList options(CrudViewBase* view) {
    return qobject_cast<CustomDropDownField*>(view->field(L::choice))->items();
  }

  // Numbers are written as decimal text through toInteger, as a user would type them.
  static void fillOthers(CrudViewBase* view) {
    for (const auto& [name, value] : L::typed())
      view->controller(name)->setText(value.isString() ? value.toString()
                                                       : QString::number(value.toInteger()));
  }

  QString typeCell(int row) const {
    auto* model = page->listTemplate()->table()->view()->model();
    return model->index(row, kTypeColumn).data().toString();
  }

  std::vector<std::shared_ptr<Kind>> stored() { return db<Database>()->getAll(); }
  auto linkedDatabase() { return db<typename L::LinkedDatabase>(); }
  // The link of the first stored record. A missing key gives an undefined QJsonValue.
  QJsonValue storedLink() { return stored().front()->toJson().value(L::linkId); }

  // The linked register's box under another key: it cannot be opened, and nothing of it
  // is lost or changed by trying.
  void makeLinkedRegisterUnreadable() {
    // The box file is moved aside, then a new box is written under another password. The linked
    // register then exists but cannot be opened with the usual password.
    const QString file = boxFile(registerBoxName<Linked>());
    ASSERT_TRUE(QFile::rename(file, file + ".kept"));
    setPassword(QStringLiteral("Zyxwvuts9"));
    storeLinked({L::first()});
    // The usual password is restored, so only the linked register stays unreadable.
    setPassword(QString::fromLatin1(kPassword));
  }

  // Null until first opened. openRow opens it when needed.
  Page* page = nullptr;
  int stamps_ = 0;
};

using Kinds = testing::Types<ContractDocument, LegalDeduction>;
TYPED_TEST_SUITE(LinkedChoiceTest, Kinds);

// The textless record is not offered, and the texts are listed newest first. Picking index 2, the
// older first-type record, still links ids[0], the newest record with that text.
TYPED_TEST(LinkedChoiceTest, TheChoiceOffersEveryTextNewestFirstAndLinksTheNewest) {
  using L = typename TestFixture::L;
  const auto ids = this->storeLinked({L::first(), L::second(), std::nullopt, L::first()});
  auto* view = this->openAdd();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(this->options(view), QStringList({L::first(), L::second(), L::first()}));
  // Add mode starts with no choice made.
  EXPECT_EQ(this->choiceBox(view)->currentIndex(), -1);

  this->choiceBox(view)->setCurrentIndex(2);  // the older record's entry
  this->fillOthers(view);
  this->pressButton(view, "crudAdd");
  ASSERT_EQ(this->navigator->currentPage(), this->page);
  ASSERT_EQ(this->stored().size(), 1u);
  EXPECT_EQ(this->storedLink(), ids[0]) << "the newest of the type";
  const QJsonObject json = this->stored().front()->toJson();
  for (const auto& [name, value] : L::typed())
    EXPECT_EQ(json.value(name), value) << name.toStdString();
  EXPECT_EQ(this->typeCell(0), L::first());
}

// With only a textless linked record nothing is offered, so the add is refused with kFill and
// nothing is stored.
TYPED_TEST(LinkedChoiceTest, WithNothingToLinkANewRecordIsRefused) {
  this->storeLinked({std::nullopt});
  auto* view = this->openAdd();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(this->options(view), QStringList());
  this->fillOthers(view);
  this->pressButton(view, "crudAdd");
  EXPECT_EQ(view->field(TestFixture::L::choice)->errorText(), kFill);
  EXPECT_EQ(this->navigator->currentPage(), view);
  EXPECT_TRUE(this->stored().empty());
}

// Saving relinks to the newest record of the chosen text, even when the type is left untouched.
// The page's row then shows the text at once and keeps the same record object.
TYPED_TEST(LinkedChoiceTest, EverySaveLinksTheNewestOfTheChosenTypeAndTheRowShowsItAtOnce) {
  using L = typename TestFixture::L;
  const auto ids = this->storeLinked({L::first(), L::second(), L::first()});
  this->storeLinking(ids[2]);  // the older record of the first type
  this->storeLinking(ids[1]);
  auto* view = this->openRow(1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(this->choiceBox(view)->currentText(), L::first());
  // In show mode the choice box ignores the mouse.
  EXPECT_TRUE(this->choiceBox(view)->testAttribute(Qt::WA_TransparentForMouseEvents));
  this->pressButton(view, "crudEdit");
  this->pressButton(view, "crudSave");  // the type untouched
  ASSERT_EQ(this->navigator->currentPage(), this->page);
  EXPECT_EQ(this->stored()[1]->toJson().value(L::linkId), ids[0]);

  const auto row = this->page->cubit().itemsInDatabase()->at(0);
  view = this->openRow(0);
  this->pressButton(view, "crudEdit");
  this->choiceBox(view)->setCurrentIndex(0);
  this->pressButton(view, "crudSave");
  ASSERT_EQ(this->navigator->currentPage(), this->page);
  EXPECT_EQ(this->storedLink(), ids[0]);
  EXPECT_EQ(this->typeCell(0), L::first()) << "without a reload";
  EXPECT_EQ(this->page->cubit().itemsInDatabase()->at(0), row) << "the same record";
}

// The test expects this delete to remove the second-text record that the stored record links to.
// Opening the row then clears the dangling link and leaves no choice made, and a save is refused
// until a text is picked.
TYPED_TEST(LinkedChoiceTest, ALinkedRecordDeletedLeavesNoChoiceUntilOneIsMade) {
  using L = typename TestFixture::L;
  const auto ids = this->storeLinked({L::first(), L::second()});
  this->storeLinking(ids[1]);
  this->linkedDatabase()->deleteItem(this->linkedDatabase()->getAll()[1]);

  auto* view = this->openRow(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(this->typeCell(0), "");
  EXPECT_TRUE(this->storedLink().isNull() || this->storedLink().isUndefined())
      << "the dangling link is cleared";
  EXPECT_EQ(this->choiceBox(view)->currentIndex(), -1);
  EXPECT_EQ(this->options(view), QStringList({L::first()}));
  this->pressButton(view, "crudEdit");
  this->pressButton(view, "crudSave");
  EXPECT_EQ(view->field(L::choice)->errorText(), kFill);
  EXPECT_EQ(this->navigator->currentPage(), view);
  this->choiceBox(view)->setCurrentIndex(0);
  this->pressButton(view, "crudSave");
  ASSERT_EQ(this->navigator->currentPage(), this->page);
  EXPECT_EQ(this->storedLink(), ids[0]);
  EXPECT_EQ(this->typeCell(0), L::first());
}

// The page is opened while the register is readable. Afterwards the choice offers nothing, an edit
// saves with the present link, and a new record is refused for want of a choice.
TYPED_TEST(LinkedChoiceTest, AnUnreadableLinkedRegisterOffersNothingAndKeepsTheLink) {
  using L = typename TestFixture::L;
  const auto ids = this->storeLinked({L::first()});
  this->storeLinking(ids[0]);
  this->page = this->template openPage<typename TestFixture::Page>();  // read while readable
  this->makeLinkedRegisterUnreadable();

  auto* view = this->openRow(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(this->options(view), QStringList());
  this->pressButton(view, "crudEdit");
  this->pressButton(view, "crudSave");
  ASSERT_EQ(this->navigator->currentPage(), this->page) << "saved with its present link";
  EXPECT_EQ(this->storedLink(), ids[0]);
  EXPECT_EQ(this->typeCell(0), L::first());

  this->page->cubit().onAddTap();
  view = dynamic_cast<CrudViewBase*>(this->navigator->currentPage());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(this->options(view), QStringList());
  this->fillOthers(view);
  this->pressButton(view, "crudAdd");
  EXPECT_EQ(view->field(L::choice)->errorText(), kFill);
  EXPECT_EQ(this->stored().size(), 1u);
}

using ContractDocumentTest = LinkedChoiceTest<ContractDocument>;

// Blank name and content are stored as empty strings. Padding and outer newlines are trimmed, and
// inner newlines are kept. The editor sits in a scroll area.
TEST_F(ContractDocumentTest, NameAndContentAreTrimmedAndMayBeBlankAndTheEditorScrolls) {
  struct Case {
    QString name, content;
    QJsonValue storedName, storedContent;
  };
  const Case cases[] = {
      {"   ", " \n ", "", ""},
      {" سند ", "\n  خط یک\nخط دو  \n", "سند", "خط یک\nخط دو"},
  };
  this->storeLinked({QStringLiteral("امانی")});
  for (const Case& c : cases) {
    auto* view = openAdd();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->findChild<QScrollArea*>("crudScroll"), nullptr);
    choiceBox(view)->setCurrentIndex(0);
    view->controller("name")->setText(c.name);
    view->controller("content")->setText(c.content);
    pressButton(view, "crudAdd");
    ASSERT_EQ(navigator->currentPage(), page);
    const QJsonObject json = stored().front()->toJson();
    EXPECT_EQ(json.value("name"), c.storedName);
    EXPECT_EQ(json.value("content"), c.storedContent);
  }
}

using LegalDeductionTest = LinkedChoiceTest<LegalDeduction>;

// Each case edits one field of the same record. The line keeps only Latin digits up to the field's
// length, and the stored value is a number.
TEST_F(LegalDeductionTest, PercentagesAndTheYearAreStoredAsNumbers) {
  struct Case {
    const char* field;
    QString typed;
    QString shown;
    QJsonValue stored;
  };
  // "14035" stops at 4 digits, "9a-9" drops the non-digits to give 99, "123" stops at 2 digits,
  // "۳4" keeps only the Latin 4, and "05" shows as typed but is stored as 5.
  const Case cases[] = {
      {"year", "0", "0", 0},
      {"year", "14035", "1403", 1403},
      {"employerShareInsurance", "05", "05", 5},
      {"valueAddedTax", "9a-9", "99", 99},
      {"goodPerformance", "123", "12", 12},
      {"prepaymentAmount", QString::fromUtf8("۳4"), "4", 4},
  };
  const auto ids = storeLinked({QStringLiteral("عمرانی")});
  storeLinking(ids[0]);
  EXPECT_EQ(stored().front()->toJson().value("year"), 1402);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto* view = openRow(0);
    ASSERT_NE(view, nullptr);
    pressButton(view, "crudEdit");
    auto* line =
        qobject_cast<QLineEdit*>(static_cast<TextFieldNormal*>(view->field(c.field))->editor());
    line->clear();
    typeInto(line, c.typed);
    EXPECT_EQ(line->text(), c.shown);
    pressButton(view, "crudSave");
    ASSERT_EQ(navigator->currentPage(), page);
    EXPECT_EQ(stored().front()->toJson().value(c.field), c.stored);
  }
  // Shown again as the number, without the leading zero.
  auto* view = openRow(0);
  // Reopened, the stored 5 is shown as "5", not as the "05" that was typed.
  EXPECT_EQ(view->controller("employerShareInsurance")->text(), "5");
}

}  // namespace
