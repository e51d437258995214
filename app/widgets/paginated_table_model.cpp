/*
 * Holds the current page's rows, fetched from the source on each reload, and maps them onto Qt's
 * model roles. When the check-box column shows, it is column 0 and every data column shifts by
 * one. Check changes and taps are not stored here; they are handed to the row's own handlers. The
 * header's select-all state is counted over the whole source, not just the page.
 */
#include "widgets/paginated_table_model.h"

#include <algorithm>

PaginatedTableModel::PaginatedTableModel(const std::vector<TableColumn>& columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns) {}

void PaginatedTableModel::reload(DataTableSourceBase* source, int first, int count,
                                 bool showCheckboxes) {
  // A full reset, because the row count, the column count and the header state can all change at
  // once.
  beginResetModel();
  showCheckboxes_ = showCheckboxes;
  rows_.clear();
  if (source) {
    // The last page may be short. With 25 rows, first 20 and count 10, only rows 20 to 24 are
    // fetched, and a first past the end gives no rows.
    const int last = std::min(first + count, source->rowCount());
    for (int index = first; index < last; ++index) {
      rows_.push_back(source->getRow(index));
    }
    // An empty source is never all selected, so its header box shows unchecked.
    allSelected_ = source->rowCount() > 0 && source->selectedRowCount() == source->rowCount();
    anySelected_ = source->selectedRowCount() > 0;
  }
  endResetModel();
}

DataTableRow* PaginatedTableModel::row(int index) {
  // Gives null for an index off the page. The pointer is good only until the next reload clears
  // rows_.
  return index >= 0 && index < static_cast<int>(rows_.size()) ? &rows_[index] : nullptr;
}

int PaginatedTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PaginatedTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size()) + columnOffset();
}

QVariant PaginatedTableModel::data(const QModelIndex& index, int role) const {
  // A stale index past the page's rows yields nothing.
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
    return {};
  }
  const DataTableRow& row = rows_[index.row()];
  if (isCheckboxColumn(index.column())) {
    if (role == Qt::CheckStateRole) {
      return row.selected ? Qt::Checked : Qt::Unchecked;
    }
    // Named by the row's id, the first cell of every register.
    if (role == Qt::AccessibleTextRole) {
      return row.cells.isEmpty() ? QString() : row.cells.first();
    }
    return {};
  }
  const int column = index.column() - columnOffset();
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    // A row with fewer cells than columns shows an empty cell. The tooltip carries the full text
    // that the delegate may elide.
    return column < row.cells.size() ? row.cells[column] : QString();
  }
  if (role == Qt::TextAlignmentRole) {
    return alignment(column);
  }
  return {};
}

bool PaginatedTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !isCheckboxColumn(index.column()) || role != Qt::CheckStateRole) {
    return false;
  }
  auto* target = row(index.row());
  if (!target || !target->onSelectChanged) {
    return false;
  }
  // The source notifies, and the table then reloads the page from it.
  auto onSelectChanged = target->onSelectChanged;
  // Anything but a full check, including the partial state, is passed on as false.
  onSelectChanged(value.value<Qt::CheckState>() == Qt::Checked);
  return true;
}

bool PaginatedTableModel::toggle(int rowIndex) {
  // Only column 0 can hold a box. index() is invalid for a row off the page, so nothing is toggled
  // then.
  const QModelIndex box = index(rowIndex, 0);
  if (!isCheckboxColumn(0) || !box.isValid())
    return false;
  const bool checked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  return setData(box, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// The handler may rebuild the rows: it is copied before it runs.
void PaginatedTableModel::tap(int rowIndex) {
  if (auto* target = row(rowIndex); target && target->onTap) {
    auto onTap = target->onTap;
    onTap();
  }
}

Qt::ItemFlags PaginatedTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  if (isCheckboxColumn(index.column())) {
    flags |= Qt::ItemIsUserCheckable;
  }
  return flags;
}

QVariant PaginatedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) {
    return {};
  }
  if (isCheckboxColumn(section)) {
    if (role == Qt::DisplayRole) {
      return allSelected_ ? QStringLiteral("☑")
                          : (anySelected_ ? QStringLiteral("⊟") : QStringLiteral("☐"));
    }
    if (role == Qt::CheckStateRole) {
      // Some, but not all, rows selected anywhere in the source gives the partial state.
      return allSelected_ ? Qt::Checked : (anySelected_ ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    return {};
  }
  const int column = section - columnOffset();
  // A section beyond the columns gives nothing.
  if (column < 0 || column >= static_cast<int>(columns_.size())) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    return columns_[column].header;
  }
  if (role == Qt::TextAlignmentRole) {
    return alignment(column);
  }
  return {};
}

int PaginatedTableModel::alignment(int column) const {
  // Numeric columns are centred. Others keep to the leading edge of the reading direction.
  return columns_[column].numeric ? int(Qt::AlignCenter) : int(Qt::AlignVCenter | Qt::AlignLeading);
}
