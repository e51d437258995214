#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "crud_test_window.h"
#include "database/credit_database.h"
#include "database/user_admin_database.h"
#include "listening_screen_reader.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/crud_views/credit/credit_crud_view.h"
#include "pages/crud_views/user_admin/user_admin_crud_view.h"
#include "pages/crud_views/user_admin/user_admin_rights_section.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/custom_toast.h"
#include "widgets/custom_toggle_buttons.h"
#include "widgets/text_field_normal.h"

// The editors as a screen reader reads them through the accessibility tree: what it says of
// a control is its name, its value, its description and the names of the labels that the
// control is labelled by.
namespace {

// The alerts a reader finds in the window's tree, by their names; hidden ones are not there.
void collectAlerts(QAccessibleInterface* node, QStringList& names, int depth = 0) {
  if (!node || depth > 40 || node->state().invisible)
    return;
  if (node->role() == QAccessible::AlertMessage)
    names << node->text(QAccessible::Name);
  for (int i = 0; i < node->childCount(); ++i)
    collectAlerts(node->child(i), names, depth + 1);
}

// Under run_with_screen_reader.sh the reader is on before the editor is made, as it is for
// its user; elsewhere the tree is asked all the same.
class ScreenReaderEditorTest : public EditorWindow {
 protected:
  void SetUp() override {
    EditorWindow::SetUp();
    if (qEnvironmentVariableIsSet("SCREEN_READER_RUNS")) {
      ASSERT_TRUE(ListeningScreenReader::switchedOn());
    }
  }
};

// On this desktop a combo box is named by its choice; its label must come along.
TEST_F(ScreenReaderEditorTest, ADropDownWithAChoiceSaysItsLabelAndItsValue) {
  auto* view = open<CreditCrudView>(true);
  const struct {
    const char* field;
    QString label;
    QString choice;
  } cases[] = {
      {"type", QStringLiteral("نوع اعتبار"), QStringLiteral("عمرانی")},
      {"supplyPlace", QStringLiteral("محل تامین"), QStringLiteral("استانی")},
      {"group", QStringLiteral("گروه"), QStringLiteral("عمرانی")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    auto* field = qobject_cast<CustomDropDownField*>(view->field(c.field));
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->labelText(), c.label);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(field->comboBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    const QStringList unchosen = QStringList{box->text(QAccessible::Name)} + labelsOf(box);
    EXPECT_TRUE(unchosen.contains(c.label))
        << "before a choice: " << testing::PrintToString(unchosen);

    field->comboBox()->setCurrentIndex(field->comboBox()->findText(c.choice));
    ASSERT_EQ(field->value().value_or(QString()), c.choice);
    EXPECT_EQ(box->text(QAccessible::Value), c.choice);
    EXPECT_EQ(labelsOf(box), QStringList{c.label}) << "labelled by the field's label";
    const QStringList chosen = QStringList{box->text(QAccessible::Name)} + labelsOf(box);
    EXPECT_TRUE(chosen.contains(c.label) && chosen.contains(c.choice))
        << testing::PrintToString(chosen);
  }
}

// Each of the 32 toggles says which register it sets, beside its own "خواندن" or "نوشتن".
TEST_F(ScreenReaderEditorTest, EveryRightsToggleSaysItsRegister) {
  auto* view = open<UserAdminCrudView>(true);
  ASSERT_NE(view->rightsSection(), nullptr);
  const QString labels[2] = {QStringLiteral("خواندن"), QStringLiteral("نوشتن")};
  QStringList registers;
  int toggles = 0;
  for (auto* pair : view->rightsSection()->findChildren<CustomToggleButtons*>()) {
    // The register as the eye sees it: the title at the start of the pair's row.
    auto* title = pair->parentWidget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(title, nullptr);
    registers << title->text();
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(testing::Message() << title->text().toStdString() << " " << i);
      EXPECT_EQ(pair->button(i)->text(), labels[i]);
      QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(pair->button(i));
      ASSERT_NE(toggle, nullptr);
      EXPECT_EQ(toggle->text(QAccessible::Name), labels[i]);
      EXPECT_EQ(toggle->text(QAccessible::Description), title->text());
      ++toggles;
    }
  }
  EXPECT_EQ(toggles, 32);
  EXPECT_EQ(registers.size(), 16);
  EXPECT_EQ(registers.first(), QStringLiteral("شماره حساب ها"));
  EXPECT_EQ(registers.last(), QStringLiteral("ضمانت نامه ها"));
}

// View mode's drop-downs and rights toggles look usable but are not: the reader hears them as
// not enabled, as it hears the text fields beside them, and their actions do nothing.
// "ویرایش" makes them usable again, and the reader is told.
TEST_F(ScreenReaderEditorTest, ViewModesInertControlsAreNotEnabledUntilEdit) {
  ListeningScreenReader reader({QAccessible::StateChanged});
  admin->isAdmin = true;
  auto credit = std::make_shared<Credit>();
  credit->type = QStringLiteral("عمرانی");
  credit->supplyPlace = QStringLiteral("استانی");
  credit->group = QStringLiteral("عمرانی");
  db<CreditDatabase>()->add(credit);
  auto other = std::make_shared<UserAdmin>();
  other->firstName = QStringLiteral("علی");
  other->lastName = QStringLiteral("رضایی");
  other->username = QStringLiteral("ali");
  db<UserAdminDatabase>()->add(other);

  const struct {
    const char* what;
    std::function<QWidget*()> open;                  // the editor, in view mode
    std::function<QWidget*(QWidget* view)> control;  // an inert control in it
    std::function<QString(QWidget* control)> shown;  // what its action would change
  } cases[] = {
      {"a drop-down", [&] { return open<CreditCrudView>(false, credit); },
       [](QWidget* view) -> QWidget* {
         auto* field =
             qobject_cast<CustomDropDownField*>(static_cast<CreditCrudView*>(view)->field("type"));
         return field ? field->comboBox() : nullptr;
       },
       [](QWidget* control) {
         return QString::number(static_cast<QComboBox*>(control)->view()->isVisible());
       }},
      {"a rights toggle", [&] { return open<UserAdminCrudView>(false, other); },
       [](QWidget* view) -> QWidget* {
         auto* section = static_cast<UserAdminCrudView*>(view)->rightsSection();
         auto* pair = section ? section->findChild<CustomToggleButtons*>() : nullptr;
         return pair ? pair->button(1) : nullptr;
       },
       [](QWidget* control) {
         return QString::number(static_cast<QPushButton*>(control)->isChecked());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* view = c.open();
    QWidget* control = c.control(view);
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
    auto* text = view->findChild<TextFieldNormal*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(text->editor())->state().disabled)
        << "as the text fields";
    EXPECT_TRUE(node->state().disabled);
    const QString before = c.shown(control);
    for (const QString& action : node->actionInterface()->actionNames())
      node->actionInterface()->doAction(action);
    QApplication::processEvents();
    EXPECT_EQ(c.shown(control), before) << "its actions do nothing";

    heard().clear();
    pressButton(view, "crudEdit");
    EXPECT_FALSE(node->state().disabled);
    const bool told = std::any_of(heard().begin(), heard().end(), [&](const Heard& event) {
      return event.type == QAccessible::StateChanged && event.object == control;
    });
    EXPECT_TRUE(told) << "the reader hears that it is usable";
    navigator->pop();
    QApplication::processEvents();
  }
}

class ScreenReaderToastTest : public EditorWindow {};

// Shown, a toast is an alert named by its text, and the readers are told: the alert, and the
// change of its "showing" state that the desktop's accessibility bus passes on.
TEST_F(ScreenReaderToastTest, AToastIsAnAlertAnnouncedAsItShows) {
  ListeningScreenReader reader({QAccessible::Alert, QAccessible::ObjectShow});
  if (!qEnvironmentVariableIsSet("SCREEN_READER_RUNS"))
    GTEST_SKIP() << "no screen reader here: run_with_screen_reader.sh runs this";
  ASSERT_TRUE(ListeningScreenReader::switchedOn());
  const struct {
    const char* how;
    QString text;
    std::function<void()> show;
  } toasts[] = {
      {"an editor's add", QStringLiteral("با موفقیت ثبت شد"),
       [this] {
         auto* view = open<CityCrudView>(true);
         typeInto(static_cast<TextFieldNormal*>(view->field("name"))->editor(),
                  QStringLiteral("اراک"));
         pressButton(view, "crudAdd");
       }},
      {"a warning over it", QStringLiteral("مشکلی پیش امده"),
       [this] { showToastWarning(&window, QStringLiteral("مشکلی پیش امده")); }},
  };
  for (const auto& t : toasts) {
    SCOPED_TRACE(t.how);
    heard().clear();
    t.show();
    ASSERT_EQ(toast(), t.text);
    QStringList alerts;
    collectAlerts(QAccessible::queryAccessibleInterface(&window), alerts);
    EXPECT_EQ(alerts, QStringList{t.text});
    for (QAccessible::Event type : {QAccessible::Alert, QAccessible::ObjectShow}) {
      const bool told = std::any_of(heard().begin(), heard().end(), [&](const Heard& event) {
        return event.type == type && event.role == QAccessible::AlertMessage &&
               event.name == t.text;
      });
      EXPECT_TRUE(told) << "no event " << type << " for the alert";
    }
  }
  ToastOverlay::of(&window)->dismiss();
  QStringList alerts;
  collectAlerts(QAccessible::queryAccessibleInterface(&window), alerts);
  EXPECT_TRUE(alerts.isEmpty()) << "gone from the tree with the toast: "
                                << testing::PrintToString(alerts);
}

}  // namespace
