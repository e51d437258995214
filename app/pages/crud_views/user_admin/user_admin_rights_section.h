#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class CustomToggleButtons;

// An administrator's rights as the editor edits them: per register title, in the order of
// the rights, the pair [read, write], of which at most one is on.
using RightsTable = std::vector<std::pair<QString, QList<bool>>>;

// The rights section of the administrators' editor: the heading "دسترسی ها" over a line,
// then one row per register: its title, a line, and the read/write toggles over the
// table's pair, which they change in place.
class UserAdminRightsSection : public QWidget {
  Q_OBJECT

 public:
  // `table` must outlive the section.
  explicit UserAdminRightsSection(RightsTable* table, QWidget* parent = nullptr);

  // Whether the toggles take presses (add and edit mode).
  void setActive(bool active);
  // The toggles of the register of that title; null for no such register.
  CustomToggleButtons* toggles(const QString& title) const;

 private:
  QWidget* buildAccessDivider();
  QWidget* buildPermissionItem(const QString& title, QList<bool>* pair);

  RightsTable* table_;
  std::vector<CustomToggleButtons*> toggles_;
};
