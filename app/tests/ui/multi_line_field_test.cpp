/*
 * Tests the growing multi-line field, whose editor is a QPlainTextEdit feeding a TextController.
 * The first test types or pastes special characters at the end of the text and checks what the
 * controller holds and what the editor keeps. The second enters content in a form model's editor,
 * presses add, and checks the stored value. The third puts the field in a scroll area and checks
 * that the wheel scrolls the area, not the field.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "crud_test_window.h"
#include "database/form_model_database.h"
#include "pages/crud_views/form_model/form_model_crud_view.h"
#include "persian_typing.h"
#include "wheel.h"
#include "widgets/text_field_normal.h"

// The growing content field: it hands on the characters as they were typed, and it has no
// scrolling of its own.
namespace {

// Characters the cases feed in; the line and paragraph separators reach the controller as line
// feeds, the others reach it as typed.
const QChar kNoBreakSpace(0x00A0);
const QChar kLineSeparator(0x2028);
const QChar kParagraphSeparator(0x2029);
const QChar kZeroWidthNonJoiner(0x200C);
const QChar kNarrowNoBreakSpace(0x202F);

// Null when the field's editor is not a QPlainTextEdit; each caller asserts against that before
// use.
QPlainTextEdit* editOf(const TextFieldNormal& field) {
  return qobject_cast<QPlainTextEdit*>(field.editor());
}

TEST(MultiLineFieldTest, HandsOnTheCharactersAsTyped) {
  enum class Input { typed, pasted };
  struct Case {
    const char* what;
    QString before;  // what the page put into the controller first
    Input how;
    QString input;
    QString text;  // what the controller then holds
  };
  const QString nbsp(kNoBreakSpace);
  // For example, pasting "a", line separator, "b", paragraph separator, "c" must leave "a\nb\nc",
  // still five characters long.
  const Case cases[] = {
      {"a no-break space", "", Input::typed, "a" + nbsp + "b", "a" + nbsp + "b"},
      {"no-break spaces and blanks at the ends, kept until stored", "", Input::typed,
       " " + nbsp + "x" + nbsp + " ", " " + nbsp + "x" + nbsp + " "},
      {"Return", "", Input::typed, "a\nb", "a\nb"},
      {"a typed line separator", "", Input::typed, QString("a") + kLineSeparator + "b", "a\nb"},
      {"a typed paragraph separator", "", Input::typed, QString("a") + kParagraphSeparator + "b",
       "a\nb"},
      {"pasted separators", "", Input::pasted,
       QString("a") + kLineSeparator + "b" + kParagraphSeparator + "c", "a\nb\nc"},
      {"a pasted zero-width non-joiner", "", Input::pasted,
       QString("می") + kZeroWidthNonJoiner + "خواهم",
       QString("می") + kZeroWidthNonJoiner + "خواهم"},
      {"a narrow no-break space", "", Input::pasted, QString("۱۲") + kNarrowNoBreakSpace + "٪",
       QString("۱۲") + kNarrowNoBreakSpace + "٪"},
      {"typing after the page's no-break space", "x" + nbsp + "y", Input::typed, "z",
       "x" + nbsp + "yz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextController controller;
    TextFieldNormal field(&controller, "محتوی");
    field.resize(400, 100);
    field.show();
    // The page's text is set before the cursor moves to the end, so the input follows it: in the
    // last case "z" lands after "x", no-break space, "y".
    controller.setText(c.before);
    QPlainTextEdit* edit = editOf(field);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    if (c.how == Input::typed)
      typeText(edit, c.input);
    else
      edit->insertPlainText(c.input);
    EXPECT_EQ(controller.text(), c.text);
    EXPECT_EQ(controller.text().size(), c.text.size());
    // The field kept what it showed: the controller's text did not write it over.
    EXPECT_EQ(edit->textCursor().position(), edit->document()->characterCount() - 1);
    // The editor's own text keeps as many no-break spaces as the controller's.
    EXPECT_EQ(edit->document()->toRawText().count(kNoBreakSpace), c.text.count(kNoBreakSpace));
  }
}

// A content with no-break spaces and separators is stored as typed, with the blanks at both
// ends removed and the separators as line feeds.
class MultiLineFieldStoreTest : public EditorWindow {};

TEST_F(MultiLineFieldStoreTest, TheContentIsStoredAsTypedWithoutBlanksAtTheEnds) {
  auto* view = open<FormModelCrudView>(true);
  typeInto(static_cast<TextFieldNormal*>(view->field("name"))->editor(), QStringLiteral("فرم"));
  typeInto(static_cast<TextFieldNormal*>(view->field("usage"))->editor(), QStringLiteral("اداری"));
  QPlainTextEdit* content = qobject_cast<QPlainTextEdit*>(
      static_cast<TextFieldNormal*>(view->field("content"))->editor());
  ASSERT_NE(content, nullptr);
  content->setFocus();
  // The leading space and no-break space, and the closing paragraph separator and no-break space,
  // are the blanks at the ends that storing removes.
  content->insertPlainText(QString(" ") + kNoBreakSpace + "بند" + kNoBreakSpace + "یک" +
                           kLineSeparator + "بند دو" + kParagraphSeparator + kNoBreakSpace);
  pressButton(view, "crudAdd");
  ASSERT_TRUE(result.has_value());
  const auto stored = db<FormModelDatabase>()->getAll();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.front()->content, QString("بند") + kNoBreakSpace + "یک\nبند دو");
}

TEST(MultiLineFieldTest, AFieldThatGrowsToItsTextHandsTheWheelToWhatHoldsIt) {
  QScrollArea holder;
  holder.setWidgetResizable(true);
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  TextController controller;
  auto* field = new TextFieldNormal(&controller, "محتوی");
  column->addWidget(field);
  // The spacing makes the inner widget taller than the 300-high holder, so the holder has room to
  // scroll.
  column->addSpacing(1000);
  holder.setWidget(inner);
  holder.resize(400, 300);
  holder.show();
  QString lines;
  for (int i = 1; i <= 12; ++i)
    lines += QStringLiteral("سطر %1\n").arg(i);
  // trimmed drops the last line feed, leaving twelve lines and no empty one after them.
  controller.setText(lines.trimmed());
  // Several passes of the event loop before the checks, for the field's height to follow the new
  // text.
  for (int i = 0; i < 4; ++i)
    QApplication::processEvents();

  QPlainTextEdit* edit = editOf(*field);
  // A maximum of zero means the field has no scrolling of its own.
  EXPECT_EQ(edit->verticalScrollBar()->maximum(), 0) << "the whole text is shown";
  turnWheel(edit->viewport(), 2);
  EXPECT_GT(holder.verticalScrollBar()->value(), 0) << "the holder scrolled";
  EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
  // A point two pixels below the viewport's top still lies in block zero, so the wheel did not
  // move the text inside the field.
  EXPECT_EQ(edit->cursorForPosition(QPoint(edit->viewport()->width() / 2, 2)).blockNumber(), 0)
      << "the first line stays at the top";
}

}  // namespace
