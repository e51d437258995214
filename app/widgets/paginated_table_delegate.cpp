/*
 * Paints each row cell from the view's look and hover state instead of the style's item painting.
 * A left release anywhere in a check-box cell turns its box over. The hovered and pressed rows
 * come from the view, and the toggle goes through the view to the model.
 */
#include "widgets/paginated_table_delegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/paginated_table.h"
#include "widgets/paginated_table_cells.h"
#include "widgets/paginated_table_view.h"

PaginatedTableDelegate::PaginatedTableDelegate(PaginatedTableView* view)
    : QStyledItemDelegate(view), view_(view) {}

void PaginatedTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const TableLook& look = view_->look();
  painter->save();
  // Every cell of the hovered or pressed row is filled, so the colour spans the whole row.
  if (index.row() == view_->hoveredRow() || index.row() == view_->pressedRow()) {
    painter->fillRect(option.rect, look.hoveredRow);
  }
  const int columns = index.model()->columnCount();
  // The section is rebuilt from the column's position and width, so the content lands where the
  // header places the same column.
  const QRect section(view_->columnViewportPosition(index.column()), option.rect.top(),
                      view_->columnWidth(index.column()), option.rect.height());
  if (index.flags().testFlag(Qt::ItemIsUserCheckable)) {
    drawCellCheckBox(painter, cellCheckBoxRect(section, columns, option.direction),
                     index.data(Qt::CheckStateRole).value<Qt::CheckState>(), view_);
  } else {
    const QRect content = cellContentRect(section, index.column(), columns, option.direction);
    const QFontMetrics metrics(look.bodyFont);
    // Text is cut to one line with an ellipsis at the content width. Its alignment comes from the
    // model and is mirrored right to left.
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
  // A double click is consumed here, so it does nothing else in the view.
  if (event->type() == QEvent::MouseButtonDblClick) {
    return true;
  }
  if (event->type() != QEvent::MouseButtonRelease ||
      static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
    return false;
  }
  view_->toggleRow(index.row());
  return true;
}
