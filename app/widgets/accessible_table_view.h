#pragma once

#include <QTableView>

class AccessibleTable;
class QAccessibleInterface;

// A table view as a screen reader should see it: its column headers, then its cells row by
// row, each named by its text, at the child indices Qt's own focus and selection events
// use. A cell the user can check is a check box, named by its
// accessible text, that checks and unchecks through its toggle action; a header that
// reacts to a click can be pressed. Qt's own table interface shows such a cell only as a
// checkable cell. Every cell can take the focus; the current one holds it while the view has
// the focus.
class AccessibleTableView : public QTableView {
  Q_OBJECT

 public:
  explicit AccessibleTableView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;

 protected:
  // Tells a screen reader that `index` holds the focus; Qt itself does so only when the
  // current cell changes, not when the focus comes back to a view whose cell is current.
  void reportFocusedCell(const QModelIndex& index);

 private:
  static QAccessibleInterface* makeAccessible(const QString& className, QObject* object);
  AccessibleTable* accessibleTable();
  void forgetAccessibleCells();

  bool accessibleMade_ = false;
};
