#pragma once

#include "widgets/accessible_table_view.h"

class PaginatedTable;
class PaginatedTableModel;
struct TableLook;

// The rows of a paginated table over its model: keys, hover and the mark of the current row.
// The current cell is always the first of its row: the table moves by rows.
class PaginatedTableView : public AccessibleTableView {
 public:
  // Drawn with the look of `table`, in which it sits.
  PaginatedTableView(PaginatedTableModel* model, PaginatedTable* table);

  const TableLook& look() const;
  int hoveredRow() const { return hoveredRow_; }
  int pressedRow() const { return pressedRow_; }
  // Turns the row's check box over, by the mouse or the keyboard alike.
  void toggleRow(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void setRow(int& row, int value);

  PaginatedTableModel* model_;
  const PaginatedTable* table_;
  int hoveredRow_ = -1;
  int pressedRow_ = -1;
};
