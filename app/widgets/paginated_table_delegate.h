#pragma once

#include <QStyledItemDelegate>

class PaginatedTableView;

// The rows as the list draws them: a row's colour belongs to the whole row, and its cells lay
// out alike whether or not the pointer is over them.
class PaginatedTableDelegate : public QStyledItemDelegate {
 public:
  explicit PaginatedTableDelegate(PaginatedTableView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  PaginatedTableView* view_;
};
