/*
 * Checks that a single-line TextFieldNormal turns every character a QLineEdit draws as a blank
 * into a real blank, whatever route the text takes, and that the line edit, its TextController and
 * the stored record agree. A table of input paths is crossed with a table of texts, and each pair
 * runs on a fresh field already holding "x". Further tests cover typed keys, an initial value, the
 * exact character set compared with QLineEdit's own display, and a multi-line field that keeps its
 * breaks. An account editor must leave a stored line break alone until it saves.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "core/one_line_text.h"
#include "crud_test_window.h"
#include "database/account_database.h"
#include "pages/crud_views/account/account_crud_view.h"
#include "persian_typing.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/text_field_normal.h"

// A one-line field holds what it shows: each line break, however it arrives, is one blank in
// the field, in its controller and in the store. A multi-line field keeps its line breaks.
namespace {

// Each of these is drawn as a blank by a line edit, so the texts table expects each one to become
// one space.
const QChar kLineSeparator(0x2028);
const QChar kParagraphSeparator(0x2029);

// editor() is a plain QWidget; the cast gives null when the field built another editor, such as
// the QPlainTextEdit of a multi-line field.
QLineEdit* lineOf(const TextFieldNormal& field) {
  return qobject_cast<QLineEdit*>(field.editor());
}

QAccessibleInterface* accessible(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

// Sends enter, move and drop at the widget's centre, in the order a real drag delivers them; the
// text travels as plain-text mime data.
void drop(QWidget* target, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
}

// Each way a text reaches a one-line field that already shows "x", with the caret at its end.
struct Path {
  const char* name;
  // Takes the controller as well as the line edit because the last path writes through the
  // controller and bypasses the widget.
  std::function<void(QLineEdit* line, TextController& controller, const QString& text)> put;
};

// Every path should leave "x" followed by the converted text: the accessibility paths insert at
// index 1 or replace the whole "x" with "x" plus the text.
const Path kPaths[] = {
    {"pasted from the clipboard",
     [](QLineEdit* line, TextController&, const QString& text) {
       QGuiApplication::clipboard()->setText(text);
       QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
     }},
    {"dropped",
     [](QLineEdit* line, TextController&, const QString& text) {
       // Caret after "x", so the dropped text is appended.
       line->setCursorPosition(line->text().size());
       drop(line, text);
     }},
    {"committed by an input method",
     [](QLineEdit* line, TextController&, const QString& text) {
       // A commit string with no preedit inserts at the caret.
       QInputMethodEvent event;
       event.setCommitString(text);
       QApplication::sendEvent(line, &event);
     }},
    {"inserted by an accessibility client",
     [](QLineEdit* line, TextController&, const QString& text) {
       accessible(line)->editableTextInterface()->insertText(1, text);
     }},
    {"replaced by an accessibility client",
     [](QLineEdit* line, TextController&, const QString& text) {
       accessible(line)->editableTextInterface()->replaceText(0, 1, "x" + text);
     }},
    {"set as the accessible value",
     [](QLineEdit* line, TextController&, const QString& text) {
       accessible(line)->setText(QAccessible::Value, "x" + text);
     }},
    {"set on the line edit",
     [](QLineEdit* line, TextController&, const QString& text) { line->setText("x" + text); }},
    {"set by the page, as a shown record is",
     [](QLineEdit*, TextController& controller, const QString& text) {
       controller.setText("x" + text);
     }},
};

struct Text {
  const char* what;
  QString text;
  QString shown;  // after the "x" that the field held
};

// The field itself trims nothing, so "\nab\n" ends as " ab " with both blanks kept; trimming
// happens only when the record is stored.
const Text kTexts[] = {
    {"a line feed", QStringLiteral("سند\nقرارداد"), QStringLiteral("سند قرارداد")},
    {"a carriage return and a line feed: two blanks", QStringLiteral("12\r\n34"),
     QStringLiteral("12  34")},
    {"line breaks at the ends", QStringLiteral("\nab\n"), QStringLiteral(" ab ")},
    {"the separators", QString("a") + kLineSeparator + "b" + kParagraphSeparator + "c",
     QStringLiteral("a b c")},
    {"other control characters; a tab stays", QStringLiteral("a\x0B\x1F\tb"),
     QStringLiteral("a  \tb")},
};

TEST(OneLineFieldTest, EveryPathLeavesTheFieldHoldingWhatItShows) {
  for (const Path& path : kPaths) {
    for (const Text& t : kTexts) {
      // 8 paths times 5 texts give 40 runs; the trace names both halves so a failure points at one
      // pair.
      SCOPED_TRACE(std::string(path.name) + ", " + t.what);
      TextController controller;
      // maxLines 1 makes the field build a QLineEdit, and the initial "x" is the prefix every path
      // builds on.
      TextFieldNormal field(&controller, "نام", {.initialValue = "x", .maxLines = 1});
      field.resize(400, 80);
      field.show();
      QLineEdit* line = lineOf(field);
      ASSERT_NE(line, nullptr);
      // Focus is needed for the Ctrl+V key and the input-method event; end(false) puts the caret
      // after "x" with nothing selected.
      line->setFocus();
      line->end(false);
      path.put(line, controller, t.text);
      const QString expected = "x" + t.shown;
      EXPECT_EQ(line->displayText(), expected) << "shown";
      EXPECT_EQ(line->text(), expected) << "held by the line edit";
      EXPECT_EQ(controller.text(), expected) << "held by the controller";
    }
  }
}

// Typed separators reach the field as characters of their own; a typed Return adds nothing.
TEST(OneLineFieldTest, TypedSeparatorsBecomeBlanks) {
  TextController controller;
  TextFieldNormal field(&controller, "نام", {.maxLines = 1});
  field.show();
  QLineEdit* line = lineOf(field);
  line->setFocus();
  // Each separator arrives as its own key text and becomes one blank, while the Return key adds
  // nothing to a line edit, giving "a b cd".
  typeText(line, QString("a") + kLineSeparator + "b" + kParagraphSeparator + "c\nd");
  EXPECT_EQ(line->displayText(), "a b cd");
  EXPECT_EQ(controller.text(), "a b cd");
}

// The rule is the line edit's own: what it draws as a blank, and nothing else.
TEST(OneLineFieldTest, TheRuleBlanksWhatALineEditShowsAsABlank) {
  QLineEdit line;
  int blanked = 0;
  // Covers the whole basic plane and skips surrogates, which are not characters on their own.
  for (char32_t u = 0; u < 0x10000; ++u) {
    const QChar c{char16_t(u)};
    if (c.isSurrogate())
      continue;
    line.setText(QString(c));
    // A typed space is drawn as a space but is not converted, so it is left out of the set.
    const bool shownAsBlank = u != u' ' && line.displayText() == " ";
    EXPECT_EQ(OneLineText::isShownAsBlank(c), shownAsBlank) << "U+" << std::hex << unsigned(u);
    blanked += shownAsBlank ? 1 : 0;
  }
  // The total is fixed, so any change to the line edit's display rule or to isShownAsBlank fails
  // here.
  EXPECT_EQ(blanked, 34);
}

TEST(OneLineFieldTest, AnInitialValueWithLineBreaksIsShownAndHeldWithBlanks) {
  TextController controller;
  TextFieldNormal field(&controller, "نام", {.initialValue = "a\nb", .maxLines = 1});
  // The conversion already happens while the field is built, before it is shown.
  EXPECT_EQ(lineOf(field)->displayText(), "a b");
  EXPECT_EQ(controller.text(), "a b");
}

TEST(OneLineFieldTest, AMultiLineFieldKeepsItsLineBreaks) {
  TextController controller;
  // With no maxLines the field builds a QPlainTextEdit, and its line breaks pass through
  // unchanged.
  TextFieldNormal field(&controller, "محتوی");
  field.show();
  auto* edit = qobject_cast<QPlainTextEdit*>(field.editor());
  ASSERT_NE(edit, nullptr);
  controller.setText("a\nb");
  EXPECT_EQ(edit->toPlainText(), "a\nb");
  edit->setFocus();
  edit->moveCursor(QTextCursor::End);
  QGuiApplication::clipboard()->setText("\nc");
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(controller.text(), "a\nb\nc");
}

// An account whose branch code was stored with a line break: the editor shows blanks and
// leaves the record and the store alone until it saves, and then stores what it showed.
class OneLineFieldStoreTest : public EditorWindow {
 protected:
  // Stores the account and returns the first record read back from the database, which is what the
  // editor is then opened on.
  std::shared_ptr<Account> storedAccount(const QString& branchCode) {
    auto account = std::make_shared<Account>();
    account->type = Account::getTypes().front();
    account->branchCode = branchCode;
    db<AccountDatabase>()->add(account);
    return db<AccountDatabase>()->getAll().front();
  }
  static QLineEdit* input(CrudViewBase* view, const QString& name) {
    return lineOf(*static_cast<TextFieldNormal*>(view->field(name)));
  }
  // Returns "count N" unless exactly one record exists, so a missing or duplicated record fails
  // the comparison with a readable value.
  std::optional<QString> storedBranchCode() {
    const auto all = db<AccountDatabase>()->getAll();
    return all.size() == 1 ? all.front()->branchCode : QString("count %1").arg(all.size());
  }
};

TEST_F(OneLineFieldStoreTest, AStoredLineBreakIsShownAsABlankAndStoredSoOnlyBySaving) {
  auto account = storedAccount("12\n34");
  auto* view = open<AccountCrudView>(false, account);
  EXPECT_EQ(input(view, "branchCode")->displayText(), "12 34");
  // Entering edit mode and leaving by back must write nothing, although the field has been showing
  // "12 34".
  pressButton(view, "crudEdit");
  pressButton(view, "crudBack");
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(account->branchCode, "12\n34") << "showing changes no record";
  EXPECT_EQ(storedBranchCode(), "12\n34");

  // Cleared so the next ASSERT sees only the second editor's result.
  result.reset();
  view = open<AccountCrudView>(false, account);
  pressButton(view, "crudEdit");
  pressButton(view, "crudSave");
  ASSERT_TRUE(result.has_value());
  // Saving writes the shown text both to the store and to the in-memory record.
  EXPECT_EQ(storedBranchCode(), "12 34");
  EXPECT_EQ(account->branchCode, "12 34");
}

TEST_F(OneLineFieldStoreTest, APastedLineBreakIsStoredAsTheBlankShown) {
  auto* view = open<AccountCrudView>(true);
  static_cast<CustomDropDownField*>(view->field("type"))->comboBox()->setCurrentIndex(0);
  QLineEdit* branch = input(view, "branchCode");
  branch->setFocus();
  // The paste shows "12 34 " with a trailing blank, and only the stored value loses it.
  QGuiApplication::clipboard()->setText("12\n34\n");
  QTest::keyClick(branch, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(branch->displayText(), "12 34 ");
  pressButton(view, "crudAdd");
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(storedBranchCode(), "12 34") << "the blank at the end trimmed as any blank";
}

}  // namespace
