#pragma once

#include <QAccessibleWidget>
#include <QStringList>
#include <utility>

// Tells screen readers that a control which keeps its look when inert, and answers its own
// `disabled` state, turned inert or usable.
inline void reportUsableChanged(QObject* control) {
  QAccessible::State changed;
  changed.disabled = true;
  QAccessibleStateChangeEvent event(control, changed);
  QAccessible::updateAccessibility(&event);
}

// A widget's accessibility interface whose own actions, listed before the widget's (focus
// and the like), all do the one thing a click or a key would.
class AccessibleOwnAction : public QAccessibleWidget {
 public:
  AccessibleOwnAction(QWidget* widget, QAccessible::Role role, QStringList actions)
      : QAccessibleWidget(widget, role), actions_(std::move(actions)) {}

  QStringList actionNames() const override { return actions_ + QAccessibleWidget::actionNames(); }

  void doAction(const QString& name) override {
    if (actions_.contains(name))
      act();
    else
      QAccessibleWidget::doAction(name);
  }

 protected:
  virtual void act() = 0;

 private:
  QStringList actions_;
};
