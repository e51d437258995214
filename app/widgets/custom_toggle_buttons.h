#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

// Two joined toggle buttons over the caller's two-entry list, changed in place: pressing
// the selected button clears it, pressing the other moves the selection to it. The pair's
// accessible name, what it sets, describes each of its buttons to a screen reader.
class CustomToggleButtons : public QWidget {
  Q_OBJECT

 public:
  CustomToggleButtons(QList<bool>* isSelected, const QString& firstLabel,
                      const QString& secondLabel, QWidget* parent = nullptr);

  QPushButton* button(int index) const { return buttons_[index]; }
  // While inactive the pair ignores presses, looking as it does when active.
  void setActive(bool active);
  bool isActive() const { return active_; }
  // Shows the caller's list again after the caller changed it.
  void refresh();

 signals:
  void toggled();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void press(int index);
  void applyStyle();

  QList<bool>* isSelected_;
  bool active_ = true;
  QPushButton* buttons_[2];
};
