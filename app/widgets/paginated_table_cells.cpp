/*
 * Places and draws a cell's content from its section rectangle alone, so the row delegate and the
 * heading row share one layout. Insets depend on whether the column is first, last or inner, and
 * they are mirrored right to left. A check box is centred vertically at the content's leading edge
 * and drawn by the widget's style.
 */
#include "widgets/paginated_table_cells.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QWidget>

#include "widgets/paginated_table.h"

QRect cellContentRect(const QRect& section, int column, int columns,
                      Qt::LayoutDirection direction) {
  const int leading =
      column == 0 ? PaginatedTable::kHorizontalMargin : PaginatedTable::kColumnSpacing / 2;
  const int trailing = column == columns - 1 ? PaginatedTable::kHorizontalMargin
                                             : PaginatedTable::kColumnSpacing / 2;
  const bool rightToLeft = direction == Qt::RightToLeft;
  // Right to left, the leading inset goes on the right. With margin 12 and spacing 12, the first
  // of three columns is inset 6 on the left and 12 on the right.
  return section.adjusted(rightToLeft ? trailing : leading, 0, -(rightToLeft ? leading : trailing),
                          0);
}

QRect cellCheckBoxRect(const QRect& section, int columns, Qt::LayoutDirection direction) {
  const QRect content = cellContentRect(section, 0, columns, direction);
  const int size = PaginatedTable::kCheckBoxSize;
  // QRect::right() is the last pixel inside the rectangle, so the +1 puts the box flush with the
  // content's right edge.
  const int x = direction == Qt::RightToLeft ? content.right() - size + 1 : content.left();
  return QRect(x, content.top() + (content.height() - size) / 2, size, size);
}

void drawCellCheckBox(QPainter* painter, const QRect& box, Qt::CheckState state,
                      const QWidget* widget) {
  QStyleOptionButton option;
  option.initFrom(widget);
  option.rect = box;
  option.state = QStyle::State_Enabled | (state == Qt::Checked            ? QStyle::State_On
                                          : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                                          : QStyle::State_Off);
  widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, widget);
}
