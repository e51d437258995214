/*
 * Paints every heading section itself: the background, the bottom and side lines, and a ring on
 * the keyboard's section. After that comes either the select-all box, where the model gives a
 * check state, or the elided title grouped with a sort arrow. The sort mark is set only through
 * setSortMark and only read while painting. Colours come from the view's look and rectangles from
 * the shared cell helpers, so titles line up with their column's cells.
 */
#include "widgets/paginated_table_header.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "widgets/focus_ring.h"
#include "widgets/paginated_table.h"
#include "widgets/paginated_table_cells.h"
#include "widgets/paginated_table_view.h"

namespace {

constexpr qreal kFocusRingRadius = 4;

// An arrow up for an ascending sort, down for a descending one.
void drawSortArrow(QPainter* painter, const QRect& box, bool ascending, const QColor& color) {
  const qreal x = box.center().x() + 0.5;
  const qreal tip = ascending ? box.top() + 1 : box.bottom();
  const qreal tail = ascending ? box.bottom() : box.top() + 1;
  // With the 12-pixel arrow box, each barb reaches 4 pixels out to the side and 4 back from the
  // tip.
  const qreal head = box.width() / 3.0;
  const qreal back = ascending ? tip + head : tip - head;
  QPainterPath path;
  path.moveTo(x, tail);
  path.lineTo(x, tip);
  path.moveTo(x - head, back);
  path.lineTo(x, tip);
  path.lineTo(x + head, back);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->drawPath(path);
  painter->restore();
}

}  // namespace

PaginatedTableHeader::PaginatedTableHeader(PaginatedTableView* view)
    : AccessibleHeaderView(view), view_(view) {}

void PaginatedTableHeader::setSortMark(std::optional<int> section, bool ascending) {
  sortedSection_ = section;
  sortAscending_ = ascending;
  // Only a repaint is needed, because the sections themselves do not change.
  viewport()->update();
}

void PaginatedTableHeader::paintSection(QPainter* painter, const QRect& given, int section) const {
  // Right to left, Qt hands a section one pixel off where the rows draw its column.
  const QRect rect(sectionViewportPosition(section), given.top(), sectionSize(section),
                   given.height());
  const TableLook& look = view_->look();
  const Qt::LayoutDirection direction = layoutDirection();
  painter->save();
  painter->fillRect(rect, look.heading);
  painter->setPen(look.lines);
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  // On the side where the rows draw their column lines.
  const int line = direction == Qt::RightToLeft ? rect.left() : rect.right();
  painter->drawLine(line, rect.top(), line, rect.bottom());

  // The keyboard's ring, a pixel clear of the section's lines and of its content.
  if (hasFocus() && focusedSection() == section) {
    FocusRing::paint(*painter, FocusRing::inside(QRectF(rect), kFocusRingRadius, 1));
  }

  const QVariant check = model()->headerData(section, orientation(), Qt::CheckStateRole);
  // A valid check state marks the select-all section. It returns early after drawing the box, so
  // that section has no title or arrow.
  if (check.isValid()) {
    drawCellCheckBox(painter, cellCheckBoxRect(rect, count(), direction),
                     check.value<Qt::CheckState>(), this);
    painter->restore();
    return;
  }
  const QRect content = cellContentRect(rect, section, count(), direction);
  const bool sorted = sortedSection_ == section;
  // Room for the arrow plus a 4-pixel gap is taken from the title's width before eliding. With 100
  // pixels of content in a sorted column, the title gets 84.
  const int arrowSpace = sorted ? PaginatedTable::kSortArrowSize + 4 : 0;
  const QFontMetrics metrics(look.headingFont);
  const QString title =
      metrics.elidedText(model()->headerData(section, orientation()).toString(), Qt::ElideRight,
                         std::max(0, content.width() - arrowSpace));
  const int titleWidth = metrics.horizontalAdvance(title);
  // The group is the title plus the arrow space, never wider than the content, so a short title
  // keeps its arrow right beside it.
  const int groupWidth = std::min(content.width(), titleWidth + arrowSpace);
  const int alignment = model()->headerData(section, orientation(), Qt::TextAlignmentRole).toInt();
  // The title and its arrow as one group, placed as the column's cells are.
  QRect group(0, content.top(), groupWidth, content.height());
  // Centred columns, the numeric ones in the model, centre the group. Others sit at the leading
  // edge.
  if (alignment & Qt::AlignHCenter) {
    group.moveLeft(content.left() + (content.width() - groupWidth) / 2);
  } else if (direction == Qt::RightToLeft) {
    group.moveRight(content.right());
  } else {
    group.moveLeft(content.left());
  }
  QRect titleRect = group;
  if (sorted) {
    const int size = PaginatedTable::kSortArrowSize;
    QRect arrow(0, group.top() + (group.height() - size) / 2, size, size);
    // The arrow comes after the title in reading order: at the group's left edge right to left,
    // and at its right edge otherwise.
    if (direction == Qt::RightToLeft) {
      arrow.moveLeft(group.left());
      titleRect.setLeft(arrow.right() + 5);
    } else {
      arrow.moveRight(group.right());
      titleRect.setRight(arrow.left() - 5);
    }
    drawSortArrow(painter, arrow, sortAscending_, look.headingText);
  }
  painter->setFont(look.headingFont);
  painter->setPen(look.headingText);
  // The title is centred in its own rectangle, which already carries the column's alignment
  // through where the group was placed.
  painter->drawText(titleRect, int(Qt::AlignVCenter | Qt::AlignHCenter) | Qt::TextSingleLine,
                    title);
  painter->restore();
}
