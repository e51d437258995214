/*
 * Makes the view move and act by whole rows. The current index is held in column 0, cursor keys
 * move only within the page's rows, and Enter and Space act on the current row through the model.
 * A frame marks the current row while the view has focus. Hovered and pressed rows are tracked
 * from viewport events and read by the delegate when it paints.
 */
#include "widgets/paginated_table_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "widgets/paginated_table.h"
#include "widgets/paginated_table_delegate.h"
#include "widgets/paginated_table_model.h"

PaginatedTableView::PaginatedTableView(PaginatedTableModel* model, PaginatedTable* table)
    : AccessibleTableView(table), model_(model), table_(table) {
  // The delegate is parented to this view and reads the look and the hover state from it.
  setItemDelegate(new PaginatedTableDelegate(this));
  setModel(model);
}

const TableLook& PaginatedTableView::look() const {
  return table_->look();
}

void PaginatedTableView::toggleRow(int row) {
  model_->toggle(row);
}

void PaginatedTableView::keyPressEvent(QKeyEvent* event) {
  // Keypad Enter carries the keypad modifier, which is masked out so that the key still counts as
  // plain.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool space = event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
  if (!plain || (!enter && !space)) {
    AccessibleTableView::keyPressEvent(event);
    return;
  }
  // Accepted even with no current row, so the key does not travel on to the parent.
  event->accept();
  const int row = currentIndex().row();
  if (row < 0) {
    return;
  }
  // isCheckboxColumn(0) tells whether the box column shows at all, since the current cell is
  // always in column 0.
  if (space && model_->isCheckboxColumn(0)) {
    toggleRow(row);
  } else {
    model_->tap(row);
  }
}

QModelIndex PaginatedTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  // An invalid index returned here leaves the current cell where it is.
  const int rows = model() ? model()->rowCount() : 0;
  if (rows == 0) {
    return {};
  }
  const QModelIndex current = currentIndex();
  if (!current.isValid()) {
    return model()->index(0, 0);
  }
  // A page step is the number of rows that fit in the viewport: a 480-pixel viewport with 48-pixel
  // rows moves 10. Both divisions are guarded against zero.
  const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
  int row = current.row();
  switch (action) {
    case MoveUp:
      --row;
      break;
    case MoveDown:
      ++row;
      break;
    case MovePageUp:
      row -= page;
      break;
    case MovePageDown:
      row += page;
      break;
    case MoveHome:
      row = 0;
      break;
    case MoveEnd:
      row = rows - 1;
      break;
    // Left, Right and any other action keep the row, so the current cell never leaves column 0.
    default:
      break;
  }
  // Moves stop at the page's first and last rows; the cursor never turns the page.
  return model()->index(std::clamp(row, 0, rows - 1), 0);
}

void PaginatedTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (current.isValid() && current.column() != 0) {
    // A move to another column is redirected to column 0 of the same row. This handler then runs
    // again for that index and takes the base path.
    selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    return;
  }
  AccessibleTableView::currentChanged(current, previous);
  viewport()->update();
}

void PaginatedTableView::focusInEvent(QFocusEvent* event) {
  const QModelIndex before = currentIndex();
  AccessibleTableView::focusInEvent(event);
  // Focus by Tab or a shortcut lands on the first row. A mouse click is left to choose the row
  // itself.
  if (!currentIndex().isValid() && event->reason() != Qt::MouseFocusReason && model() &&
      model()->rowCount() > 0) {
    selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
  } else if (before.isValid() && before == currentIndex()) {
    reportFocusedCell(before);
  }
  // Repaints so the current-row frame appears or goes with the focus.
  viewport()->update();
}

void PaginatedTableView::focusOutEvent(QFocusEvent* event) {
  AccessibleTableView::focusOutEvent(event);
  viewport()->update();
}

bool PaginatedTableView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
      // Hover is taken from the pointer's y alone, so the whole row lights up. rowAt gives -1
      // below the last row.
      setRow(hoveredRow_, rowAt(static_cast<QSinglePointEvent*>(event)->position().toPoint().y()));
      break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
      setRow(hoveredRow_, -1);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      setRow(pressedRow_, rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y()));
      break;
    case QEvent::MouseButtonRelease:
      setRow(pressedRow_, -1);
      break;
    default:
      break;
  }
  return AccessibleTableView::viewportEvent(event);
}

void PaginatedTableView::paintEvent(QPaintEvent* event) {
  AccessibleTableView::paintEvent(event);
  const QModelIndex current = currentIndex();
  if (!hasFocus() || !current.isValid()) {
    return;
  }
  const QRect row =
      visualRect(current) | visualRect(current.siblingAtColumn(model()->columnCount() - 1));
  QPainter painter(viewport());
  painter.setPen(QPen(look().currentRow, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(row).adjusted(1, 1, -1, -1));
}

void PaginatedTableView::setRow(int& row, int value) {
  // Repaints only on a change, since move events arrive constantly.
  if (row != value) {
    row = value;
    viewport()->update();
  }
}
