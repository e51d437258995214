/*
 * Drives both accessible actions, toggle and press, over a table of starting selections, chosen
 * buttons and active states on a read/write pair bound to a two-item list. It checks the list, the
 * toggled signal count, and the checked state that both the widget and its accessible interface
 * report.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>

#include "r.h"
#include "widgets/custom_toggle_buttons.h"

// A screen reader presses or toggles the read/write pair through its action interface.
namespace {

TEST(ToggleButtonsAccessibilityTest, ActionsDoWhatAClickDoesAndNothingWhileInactive) {
  struct Case {
    QList<bool> before;
    int button;
    bool active;
    QList<bool> after;
  };
  // While active, a button takes the selection alone, or clears it when already selected; while
  // inactive, nothing moves.
  const Case cases[] = {
      {{true, false}, 1, true, {false, true}},   // the other one takes the selection
      {{true, false}, 0, true, {false, false}},  // the selected one clears
      {{false, false}, 0, true, {true, false}}, {{false, true}, 1, true, {false, false}},
      {{true, false}, 1, false, {true, false}},  // view mode: nothing changes
      {{false, true}, 1, false, {false, true}}, {{false, false}, 0, false, {false, false}},
  };
  for (const QString& action :
       {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << action.toStdString() << " button " << c.button
                                      << (c.active ? " active" : " inactive") << " from "
                                      << c.before[0] << c.before[1]);
      QList<bool> list = c.before;
      // The pair writes the selection straight into `list` through this pointer, which is what the
      // checks below read.
      CustomToggleButtons pair(&list, R::strings().read, R::strings().write);
      pair.setActive(c.active);
      int toggled = 0;
      QObject::connect(&pair, &CustomToggleButtons::toggled, [&] { ++toggled; });
      pair.show();

      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(pair.button(c.button));
      ASSERT_TRUE(button && button->actionInterface());
      EXPECT_TRUE(button->actionInterface()->actionNames().contains(action));
      EXPECT_TRUE(button->state().checkable);
      button->actionInterface()->doAction(action);

      EXPECT_EQ(list, c.after);
      // The signal fires once per effective change and never while inactive.
      EXPECT_EQ(toggled, c.active ? 1 : 0);
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pair.button(i)->isChecked(), c.after[i]) << "the look of button " << i;
        // The accessible state must follow the widget so a screen reader announces what is drawn.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(pair.button(i))->state().checked,
                  c.after[i]);
      }
    }
  }
}

}  // namespace
