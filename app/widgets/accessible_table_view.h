#pragma once

#include <QHeaderView>
#include <QTableView>

class AccessibleTable;
class QAccessibleInterface;

// A table view as a screen reader should see it: its column headers, then its cells row by
// row, each named by its text, at the child indices Qt's own focus and selection events
// use. A cell the user can check is a check box, named by its
// accessible text, that checks and unchecks through its toggle action; a header that
// reacts to a click can be pressed. Qt's own table interface shows such a cell only as a
// checkable cell. Every cell can take the focus; the current one holds it while the view has
// the focus, and the column header's focused section while an AccessibleHeaderView has it.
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

// The column header of an AccessibleTableView as one stop of the Tab chain, which the keyboard
// goes through a section at a time: Left and Right move to the section drawn on that side,
// Space and Return press the section as a click does. The section it is on holds the focus, for
// a screen reader too, while the header has the focus; a click moves it to the clicked one.
class AccessibleHeaderView : public QHeaderView {
  Q_OBJECT

 public:
  explicit AccessibleHeaderView(AccessibleTableView* view);

  // The section the keyboard is on, kept within the sections there are; -1 without any.
  int focusedSection() const;
  void setFocusedSection(int section);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void reportFocusedSection();
  void reportCheckState(int section);

  AccessibleTableView* view_;
  int focusedSection_ = 0;
};
