#include "widgets/paginated_table_delegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/paginated_table.h"
#include "widgets/paginated_table_cells.h"
#include "widgets/paginated_table_view.h"

PaginatedTableDelegate::PaginatedTableDelegate(PaginatedTable* table, QObject* parent)
    : QStyledItemDelegate(parent), table_(table) {}

void PaginatedTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const auto* view = static_cast<const PaginatedTableView*>(table_->view());
  const TableLook& look = table_->look();
  painter->save();
  if (index.row() == view->hoveredRow() || index.row() == view->pressedRow()) {
    painter->fillRect(option.rect, look.hoveredRow);
  }
  const int columns = index.model()->columnCount();
  const QRect section(view->columnViewportPosition(index.column()), option.rect.top(),
                      view->columnWidth(index.column()), option.rect.height());
  if (index.flags().testFlag(Qt::ItemIsUserCheckable)) {
    drawCellCheckBox(painter, cellCheckBoxRect(section, columns, option.direction),
                     index.data(Qt::CheckStateRole).value<Qt::CheckState>(), view);
  } else {
    const QRect content = cellContentRect(section, index.column(), columns, option.direction);
    const QFontMetrics metrics(look.bodyFont);
    const QString text =
        metrics.elidedText(index.data().toString(), Qt::ElideRight, content.width());
    painter->setFont(look.bodyFont);
    painter->setPen(look.bodyText);
    const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    painter->drawText(
        content, int(QStyle::visualAlignment(option.direction, alignment)) | Qt::TextSingleLine,
        text);
  }
  painter->restore();
}

// A click anywhere in a check box's cell turns it over.
bool PaginatedTableDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                         const QStyleOptionViewItem&, const QModelIndex& index) {
  if (!index.flags().testFlag(Qt::ItemIsUserCheckable)) {
    return false;
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    return true;
  }
  if (event->type() != QEvent::MouseButtonRelease ||
      static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
    return false;
  }
  table_->toggleRow(index.row());
  return true;
}
