/*
 * Tests the form inputs, each built alone or inside a small Form. Each field shares a
 * TextController with the test. Tests either set the controller and read the editor, or type into
 * the editor and read the controller. Typed text passes through the formatters and the length
 * limit on the way. Form validation and focus are checked with the notBlank validator, including
 * which field takes the focus when validation is refused.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "active_window.h"
#include "persian_typing.h"
#include "r.h"
#include "wait.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/custom_toggle_buttons.h"
#include "widgets/form.h"
#include "widgets/text_field_normal.h"
#include "widgets/text_field_password.h"

namespace {

// Refuses an absent value or one that is only whitespace, returning the fill-empty-field message.
// Any other value passes as nullopt.
FieldValidator notBlank() {
  return [](const std::optional<QString>& v) -> std::optional<QString> {
    if (!v || v->trimmed().isEmpty())
      return R::strings().fillEmptyField;
    return std::nullopt;
  };
}

TEST(TextFieldNormalTest, WritesItsInitialValueOnceAndEmptiesOtherwise) {
  // The controller starts with text, but a field without an initial value empties it.
  TextController controller("left over");
  TextFieldNormal empty(&controller, "نام", {.maxLines = 1});
  EXPECT_EQ(controller.text(), "");

  TextController named;
  TextFieldNormal field(&named, "نام", {.initialValue = "تهران", .maxLines = 1});
  auto* line = qobject_cast<QLineEdit*>(field.editor());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "تهران");
  named.setText("کرج");  // the page may change the text at any time
  EXPECT_EQ(line->text(), "کرج");
}

TEST(TextFieldNormalTest, TypedTextReachesTheControllerThroughFormattersAndLimit) {
  TextController controller;
  TextFieldNormal field(
      &controller, "قیمت",
      {.inputFormatters = {InputFormatters::digitsOnly()}, .maxLength = 4, .maxLines = 1});
  field.show();
  auto* line = qobject_cast<QLineEdit*>(field.editor());
  // digitsOnly drops the letters, so only "123" reaches the controller.
  QTest::keyClicks(line, "1a2b3");
  EXPECT_EQ(controller.text(), "123");
  // The Persian digit is refused. Of "456", only the 4 fits before maxLength 4 stops the rest,
  // giving "1234".
  typeText(line, "۴");  // a Persian digit is not 0-9
  QTest::keyClicks(line, "456");
  EXPECT_EQ(controller.text(), "1234");
  EXPECT_EQ(line->text(), "1234");
}

TEST(TextFieldNormalTest, InARightToLeftFormTheCaretStartsAtTheRight) {
  QWidget page;
  page.setLayoutDirection(Qt::RightToLeft);
  TextController controller;
  auto* field = new TextFieldNormal(&controller, "نام کاربری", {.maxLines = 1}, &page);
  page.resize(300, 100);
  field->resize(250, 70);
  page.show();
  auto* line = qobject_cast<QLineEdit*>(field->editor());
  line->setFocus();
  EXPECT_TRUE(eventually([&] {
    // A caret rectangle starting past half the editor's width means the caret sits on the right.
    // This is polled because focus and layout settle through events.
    return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() > line->width() / 2;
  }));
  EXPECT_TRUE(line->alignment() & Qt::AlignRight);
}

TEST(TextFieldNormalTest, WithoutALineLimitTheFieldGrowsWithItsText) {
  TextController controller;
  // With no maxLines the editor is a QPlainTextEdit. It grows from one to two to three lines
  // instead of scrolling.
  TextFieldNormal field(&controller, "متن");
  field.resize(300, 100);
  field.show();
  auto* edit = qobject_cast<QPlainTextEdit*>(field.editor());
  ASSERT_NE(edit, nullptr);
  const int oneLine = edit->height();
  controller.setText("یک\nدو");
  const int twoLines = edit->height();
  controller.setText("یک\nدو\nسه");
  EXPECT_GT(twoLines, oneLine);
  EXPECT_GT(edit->height(), twoLines);
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(TextFieldPasswordTest, StartsEmptyAndObscuredAndTheEyeTogglesIt) {
  // Like the text field, the password field discards the controller's previous text.
  TextController controller("old password");
  TextFieldPassword field(&controller, R::strings().password);
  EXPECT_EQ(controller.text(), "");
  EXPECT_EQ(field.editor()->echoMode(), QLineEdit::Password);
  field.show();
  QTest::keyClicks(field.editor(), "secret12");
  EXPECT_EQ(controller.text(), "secret12");
  field.eyeButton()->click();
  EXPECT_EQ(field.editor()->echoMode(), QLineEdit::Normal);
  field.eyeButton()->click();
  EXPECT_EQ(field.editor()->echoMode(), QLineEdit::Password);
}

TEST(CustomDropDownFieldTest, EmptyControllerMeansNoChoiceAndChoosingWritesIt) {
  TextController controller;
  // The outer optional records that the validator ran; the inner one holds what it was given. An
  // empty controller gives an inner nullopt.
  std::optional<std::optional<QString>> seen;
  CustomDropDownField field(&controller, {"بزرگ", "متوسط", "کوچک"}, "نوع", std::nullopt, true,
                            [&](const std::optional<QString>& v) -> std::optional<QString> {
                              seen = v;
                              return std::nullopt;
                            });
  EXPECT_EQ(field.comboBox()->currentIndex(), -1);
  field.validate();
  ASSERT_TRUE(seen.has_value());
  EXPECT_FALSE(seen->has_value());

  field.comboBox()->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which QComboBox sends only for a user's choice, so
  // the signal is emitted here to stand for that choice.
  emit field.comboBox()->activated(1);
  EXPECT_EQ(controller.text(), "متوسط");
  EXPECT_EQ(field.value(), "متوسط");
}

TEST(CustomDropDownFieldTest, ADisabledDropDownCannotBeOpenedButIsNotDrawnDisabled) {
  TextController controller;
  // With the fifth argument false, the combo stays enabled, so it is drawn normally. It ignores
  // the mouse and takes no focus instead.
  CustomDropDownField field(&controller, {"الف", "ب"}, "نوع", QString("ب"), false);
  field.show();
  EXPECT_EQ(controller.text(), "ب");
  EXPECT_TRUE(field.comboBox()->isEnabled());
  EXPECT_TRUE(field.comboBox()->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(field.comboBox()->focusPolicy(), Qt::NoFocus);
  const QPoint centre = field.comboBox()->mapTo(&field, field.comboBox()->rect().center());
  // childAt skips widgets that are transparent for mouse events, so a click at the combo's centre
  // cannot reach it.
  EXPECT_NE(field.childAt(centre), field.comboBox());
}

TEST(CustomToggleButtonsTest, PressingFollowsTheSelectionRule) {
  struct Case {
    QList<bool> before;
    int press;
    QList<bool> after;
  };
  // At most one button is on. Pressing the selected one clears it, and pressing the other moves
  // the selection.
  const Case cases[] = {
      {{false, false}, 0, {true, false}},
      {{true, false}, 0, {false, false}},  // the selected one clears
      {{true, false}, 1, {false, true}},   // the selection moves
      {{false, true}, 1, {false, false}},
  };
  for (const Case& c : cases) {
    QList<bool> list = c.before;
    // The widget writes the new states back into the list it was given by pointer.
    CustomToggleButtons toggles(&list, R::strings().read, R::strings().write);
    toggles.button(c.press)->click();
    EXPECT_EQ(list, c.after);
    EXPECT_EQ(toggles.button(0)->isChecked(), c.after[0]);
    EXPECT_EQ(toggles.button(1)->isChecked(), c.after[1]);
  }
}

TEST(FormTest, ValidationShowsThePersianMessageUnderEachFailingField) {
  Form form;
  TextController first, last;
  auto* a = new TextFieldNormal(&first, "نام", {.maxLines = 1, .validator = notBlank()}, &form);
  auto* b =
      new TextFieldNormal(&last, "نام خانوادگی", {.maxLines = 1, .validator = notBlank()}, &form);
  // This controller is parented to the form, which deletes it.
  auto* hidden = new TextFieldNormal(new TextController(&form), "پنهان",
                                     {.maxLines = 1, .validator = notBlank()}, &form);
  hidden->hide();
  form.show();
  // Spaces only are refused because notBlank trims before checking.
  first.setText("   ");
  last.setText("علی");

  EXPECT_FALSE(form.validate());
  EXPECT_EQ(a->errorText(), "جای خالی را پر کنید");
  EXPECT_EQ(b->errorText(), "");
  EXPECT_EQ(hidden->errorText(), "");  // hidden fields are not checked
  // The message label is found by the field's object name plus ".error".
  EXPECT_TRUE(form.findChild<QWidget*>(a->objectName() + ".error")->isVisible());

  first.setText("رضا");
  EXPECT_TRUE(form.validate());
  EXPECT_EQ(a->errorText(), "");
}

// A conditional field hidden since it was refused keeps its message; the next refusal passes
// over it, as Tab does, to the first field whose message can be seen.
TEST(FormTest, ARefusalFocusesTheFirstMessageThatCanBeSeen) {
  Form form;
  auto* layout = new QVBoxLayout(&form);
  TextController conditionalText, nameText;
  auto* conditional = new TextFieldNormal(&conditionalText, "شرطی",
                                          {.maxLines = 1, .validator = notBlank()}, &form);
  auto* name =
      new TextFieldNormal(&nameText, "نام", {.maxLines = 1, .validator = notBlank()}, &form);
  auto* save = new QPushButton("ذخیره", &form);
  layout->addWidget(conditional);
  layout->addWidget(name);
  layout->addWidget(save);
  form.show();
  ASSERT_TRUE(activated(&form));

  EXPECT_FALSE(form.validate());
  // A refusal puts the focus in the first failing field's input.
  EXPECT_EQ(QApplication::focusWidget(), conditional->input());
  conditional->hide();  // its condition no longer holds
  ASSERT_FALSE(conditional->errorText().isEmpty());
  // The focus is moved to the save button so the next check cannot pass on focus left over from
  // the first refusal.
  save->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(form.validate());
  EXPECT_EQ(QApplication::focusWidget(), name->input());
}

TEST(FormTest, FieldsCarryNamesForTestsAndScreenReaders) {
  TextController c;
  TextFieldNormal field(&c, "نام کاربری", {.maxLines = 1});
  // The object name is "textField:" followed by the label. The field and its editor both carry the
  // label as their accessible name.
  EXPECT_EQ(field.objectName(), "textField:نام کاربری");
  EXPECT_EQ(field.accessibleName(), "نام کاربری");
  EXPECT_EQ(field.editor()->accessibleName(), "نام کاربری");
  EXPECT_EQ(field.labelText(), "نام کاربری");
}

}  // namespace
