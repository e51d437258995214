/*
 * Checks, under a listening screen reader, where the focus lands when a form is refused and what
 * the reader is told. The fixture skips unless SCREEN_READER_RUNS is set, then requires the reader
 * switched on and the window active. One test walks five forms, presses each form's button with
 * Space, and expects the focus on a given input. That input's accessible description must equal
 * its field's error text, its label must be its name or among its labels, and exactly one
 * description change must be heard. A second test mends the first field and presses again. The
 * mended field's description is cleared and announced once, and the next field's unchanged message
 * is not announced.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "active_window.h"
#include "crud_test_window.h"
#include "listening_screen_reader.h"
#include "pages/crud_views/credit/credit_crud_view.h"
#include "pages/crud_views/crud_view.h"
#include "pages/crud_views/warranty/warranty_crud_view.h"
#include "pages/login/login_page.h"
#include "pages/register_admin/register_admin_page.h"
#include "persian_typing.h"
#include "wait.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/text_field_normal.h"
#include "widgets/text_field_password.h"

// A form refused for its fields, pressed from the keyboard: the focus goes to the first field
// that shows a message, and a screen reader hears that message as the field's description.
namespace {

class ScreenReaderRefusedFormTest : public EditorWindow {
 protected:
  void SetUp() override {
    // The base SetUp runs before the skip check, unlike the profile test's fixture.
    EditorWindow::SetUp();
    if (!qEnvironmentVariableIsSet("SCREEN_READER_RUNS"))
      GTEST_SKIP() << "no screen reader here: run_with_screen_reader.sh runs this";
    ASSERT_TRUE(ListeningScreenReader::switchedOn());
    ASSERT_TRUE(activated(&window));
  }

  // The button pressed as a keyboard user presses it.
  static void pressWithSpace(QWidget* button) {
    ASSERT_NE(button, nullptr);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return button->hasFocus(); }));
    QTest::keyClick(button, Qt::Key_Space);
    QApplication::processEvents();
  }

  // The first QLineEdit inside the field, or null when there is no field.
  static QLineEdit* lineOf(FormField* field) {
    return field ? field->findChild<QLineEdit*>() : nullptr;
  }

  // What the reader was told of `input`'s description.
  static QStringList descriptionsHeardFor(const QWidget* input) {
    // The description is read when this runs, not when the event came, so every entry shows the
    // current text.
    QStringList told;
    for (const Heard& event : heard())
      if (event.type == QAccessible::DescriptionChanged && event.object == input)
        told << QAccessible::queryAccessibleInterface(const_cast<QWidget*>(input))
                    ->text(QAccessible::Description);
    return told;
  }
};

// Each case presses its form's button with some fields left to mend; the focus lands in the
// first of them in the Tab order, whatever kind of input it is.
TEST_F(ScreenReaderRefusedFormTest, TheFocusGoesToTheFirstMessageWhichIsItsDescription) {
  struct Refusal {
    const char* what;
    std::function<QWidget*()> open;                // gives the page
    std::function<void(QWidget* page)> fill;       // the fields typed first
    const char* button;                            // its object name
    std::function<QWidget*(QWidget* page)> input;  // expected to take the focus
  };
  // Builds an input finder for the text field whose object name is "textField:" plus the label.
  const auto textField = [](const char* label) {
    return [label](QWidget* page) -> QWidget* {
      return lineOf(page->findChild<FormField*>(QStringLiteral("textField:") + label));
    };
  };
  const auto passwordField = [](QWidget* page) -> QWidget* {
    return lineOf(page->findChild<FormField*>(QStringLiteral("passwordField:رمزعبور")));
  };
  // Focuses the named field's line edit and types into it key by key; the ASSERT only leaves this
  // lambda.
  const auto type = [](QWidget* page, const QString& field, const QString& text) {
    QLineEdit* line = lineOf(page->findChild<FormField*>(field));
    ASSERT_NE(line, nullptr) << field.toStdString();
    line->setFocus();
    typeText(line, text);
  };
  const Refusal cases[] = {
      {"a register's editor, empty",
       [this] { return open<WarrantyCrudView>(true); },
       {},
       "crudAdd",
       [](QWidget* page) -> QWidget* {
         return lineOf(static_cast<CrudViewBase*>(page)->field("name"));
       }},
      {"an editor whose first field is a drop-down",
       [this] { return open<CreditCrudView>(true); },
       {},
       "crudAdd",
       [](QWidget* page) -> QWidget* {
         // This editor's first field is a drop-down, so the focus is expected on its combo box and
         // not on a line edit.
         auto* field =
             qobject_cast<CustomDropDownField*>(static_cast<CrudViewBase*>(page)->field("type"));
         return field ? field->comboBox() : nullptr;
       }},
      {"the registration with the names typed",
       [this] { return openPage<RegisterAdminPage>(); },
       [&](QWidget* page) {
         type(page, "textField:نام", QStringLiteral("زهرا"));
         type(page, "textField:نام خانوادگی", QStringLiteral("کاظمی"));
       },
       "button:ثبت نام", textField("نام کاربری")},
      {"the registration with all but the password",
       [this] { return openPage<RegisterAdminPage>(); },
       [&](QWidget* page) {
         type(page, "textField:نام", QStringLiteral("زهرا"));
         type(page, "textField:نام خانوادگی", QStringLiteral("کاظمی"));
         type(page, "textField:نام کاربری", "zahra");
       },
       "button:ثبت نام", passwordField},
      {"the sign-in, empty",
       [this] { return openPage<LoginPage>(); },
       {},
       "button:ورود",
       textField("نام کاربری")},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* page = c.open();
    ASSERT_NE(page, nullptr);
    // An empty fill is skipped, leaving every field blank.
    if (c.fill)
      c.fill(page);
    QWidget* expected = c.input(page);
    ASSERT_NE(expected, nullptr);
    // Made after filling, so only events caused by the press are recorded, and only description
    // changes.
    ListeningScreenReader reader({QAccessible::DescriptionChanged});
    pressWithSpace(page->findChild<QWidget*>(c.button));

    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, expected) << "the focus is on "
                               << (focus ? focus->objectName().toStdString() : "nothing");
    FormField* field = nullptr;
    // Climbs from the input to the FormField that holds it, to read its error and label text.
    for (QWidget* up = expected; up && !field; up = up->parentWidget())
      field = qobject_cast<FormField*>(up);
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->errorText().isEmpty());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(expected);
    EXPECT_EQ(node->text(QAccessible::Description), field->errorText());
    // The label may reach the reader as the input's name or through a labelled-by relation.
    EXPECT_TRUE(QStringList{node->text(QAccessible::Name)}.contains(field->labelText()) ||
                labelsOf(node).contains(field->labelText()))
        << "the label is said first";
    EXPECT_EQ(descriptionsHeardFor(expected), QStringList{field->errorText()});
    // Popping the page makes each case open its form on a fresh page.
    navigator->pop();
    QApplication::processEvents();
  }
}

// Mended, a field loses its message and its description, and the reader is told; the focus
// goes on to the next field to mend.
TEST_F(ScreenReaderRefusedFormTest, AMendedFieldLosesItsDescription) {
  auto* page = openPage<RegisterAdminPage>();
  auto* button = page->findChild<QWidget*>("button:ثبت نام");
  // With every field blank, the first press puts the focus on the first field.
  pressWithSpace(button);
  QLineEdit* first = lineOf(page->findChild<FormField*>("textField:نام"));
  QLineEdit* last = lineOf(page->findChild<FormField*>("textField:نام خانوادگی"));
  ASSERT_TRUE(first && last);
  ASSERT_EQ(QApplication::focusWidget(), first);
  const QString blank = QStringLiteral("جای خالی را پر کنید");
  ASSERT_EQ(first->accessibleDescription(), blank);
  EXPECT_EQ(last->accessibleDescription(), blank) << "every message is a description";

  // Typed before the reader exists, so only the second press's events are heard.
  typeText(first, QStringLiteral("زهرا"));
  ListeningScreenReader reader({QAccessible::DescriptionChanged});
  pressWithSpace(button);
  EXPECT_EQ(first->accessibleDescription(), QString());
  // The cleared description is announced once, as an empty text.
  EXPECT_EQ(descriptionsHeardFor(first), QStringList{QString()});
  EXPECT_EQ(QApplication::focusWidget(), last);
  EXPECT_TRUE(descriptionsHeardFor(last).isEmpty()) << "an unchanged message is not told again";
}

}  // namespace
