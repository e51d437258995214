#include "widgets/paginated_table.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/accessible_table_view.h"

// The rows of the page shown, built afresh from the source after every change.
class PaginatedTableModel : public QAbstractTableModel {
 public:
  explicit PaginatedTableModel(const std::vector<TableColumn>& columns, QObject* parent)
      : QAbstractTableModel(parent), columns_(columns) {}

  void reload(DataTableSourceBase* source, int first, int count, bool showCheckboxes) {
    beginResetModel();
    showCheckboxes_ = showCheckboxes;
    rows_.clear();
    if (source) {
      const int last = std::min(first + count, source->rowCount());
      for (int index = first; index < last; ++index) {
        rows_.push_back(source->getRow(index));
      }
      allSelected_ = source->rowCount() > 0 && source->selectedRowCount() == source->rowCount();
      anySelected_ = source->selectedRowCount() > 0;
    }
    endResetModel();
  }

  bool isCheckboxColumn(int column) const { return showCheckboxes_ && column == 0; }
  int columnOffset() const { return showCheckboxes_ ? 1 : 0; }
  DataTableRow* row(int index) {
    return index >= 0 && index < static_cast<int>(rows_.size()) ? &rows_[index] : nullptr;
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }

  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size()) + columnOffset();
  }

  QVariant data(const QModelIndex& index, int role) const override {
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
      return column < row.cells.size() ? row.cells[column] : QString();
    }
    if (role == Qt::TextAlignmentRole) {
      return columns_[column].numeric ? int(Qt::AlignCenter)
                                      : int(Qt::AlignVCenter | Qt::AlignLeading);
    }
    return {};
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || !isCheckboxColumn(index.column()) || role != Qt::CheckStateRole) {
      return false;
    }
    auto* target = row(index.row());
    if (!target || !target->onSelectChanged) {
      return false;
    }
    // The source notifies, and the table then reloads the page from it.
    auto onSelectChanged = target->onSelectChanged;
    onSelectChanged(value.value<Qt::CheckState>() == Qt::Checked);
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (isCheckboxColumn(index.column())) {
      flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal) {
      return {};
    }
    if (isCheckboxColumn(section)) {
      if (role == Qt::DisplayRole) {
        return allSelected_ ? QStringLiteral("☑")
                            : (anySelected_ ? QStringLiteral("⊟") : QStringLiteral("☐"));
      }
      return {};
    }
    const int column = section - columnOffset();
    if (column < 0 || column >= static_cast<int>(columns_.size())) {
      return {};
    }
    if (role == Qt::DisplayRole) {
      return columns_[column].header;
    }
    return {};
  }

 private:
  const std::vector<TableColumn>& columns_;
  std::vector<DataTableRow> rows_;
  bool showCheckboxes_ = false;
  bool allSelected_ = false;
  bool anySelected_ = false;
};

double columnWidthRatio(ColumnWidth width) {
  switch (width) {
    case ColumnWidth::small:
      return 0.67;
    case ColumnWidth::large:
      return 1.2;
    case ColumnWidth::medium:
      break;
  }
  return 1.0;
}

const std::vector<int>& PaginatedTable::rowsPerPageChoices() {
  static const std::vector<int> choices{10, 20, 50, 100};
  return choices;
}

PaginatedTable::PaginatedTable(std::vector<TableColumn> columns, DataTableSourceBase* source,
                               QWidget* parent)
    : QWidget(parent),
      columns_(std::move(columns)),
      model_(new PaginatedTableModel(columns_, this)),
      view_(new AccessibleTableView(this)),
      rowsPerPageBox_(new QComboBox(this)),
      rangeLabel_(new QLabel(this)),
      previousButton_(new QToolButton(this)),
      nextButton_(new QToolButton(this)) {
  setObjectName("paginatedTable");
  view_->setObjectName("paginatedTableView");
  view_->setModel(model_);
  view_->setMinimumWidth(kMinimumWidth);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setMouseTracking(true);
  view_->setWordWrap(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(kDataRowHeight);
  view_->horizontalHeader()->setFixedHeight(kHeadingRowHeight);
  view_->horizontalHeader()->setSectionsClickable(true);
  view_->horizontalHeader()->setSortIndicatorShown(false);
  view_->horizontalHeader()->setHighlightSections(false);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->viewport()->installEventFilter(this);

  rowsPerPageBox_->setObjectName("rowsPerPage");
  rowsPerPageBox_->setAccessibleName("Rows per page");
  for (int choice : rowsPerPageChoices()) {
    rowsPerPageBox_->addItem(QString::number(choice), choice);
  }
  rangeLabel_->setObjectName("pageRange");
  previousButton_->setObjectName("previousPage");
  previousButton_->setAccessibleName("Previous page");
  previousButton_->setToolTip("Previous page");
  previousButton_->setArrowType(Qt::RightArrow);
  nextButton_->setObjectName("nextPage");
  nextButton_->setAccessibleName("Next page");
  nextButton_->setToolTip("Next page");
  nextButton_->setArrowType(Qt::LeftArrow);

  auto* footer = new QHBoxLayout;
  footer->addStretch(1);
  footer->addWidget(new QLabel("Rows per page:", this));
  footer->addWidget(rowsPerPageBox_);
  footer->addSpacing(24);
  footer->addWidget(rangeLabel_);
  footer->addSpacing(24);
  footer->addWidget(previousButton_);
  footer->addWidget(nextButton_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  layout->addLayout(footer);

  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &PaginatedTable::onHeaderClicked);
  connect(view_, &QTableView::clicked, this, &PaginatedTable::onCellClicked);
  connect(rowsPerPageBox_, &QComboBox::activated, this,
          [this](int index) { setRowsPerPage(rowsPerPageBox_->itemData(index).toInt()); });
  connect(previousButton_, &QToolButton::clicked, this, &PaginatedTable::previousPage);
  connect(nextButton_, &QToolButton::clicked, this, &PaginatedTable::nextPage);

  setSource(source);
}

// The model reads columns_, and a view still shown asks it while it goes: both go before
// the members do.
PaginatedTable::~PaginatedTable() {
  delete view_;
  delete model_;
}

void PaginatedTable::setSource(DataTableSourceBase* source) {
  disconnect(sourceConnection_);
  source_ = source;
  if (source_) {
    sourceConnection_ =
        connect(source_, &DataTableSourceBase::changed, this, &PaginatedTable::onSourceChanged);
  }
  onSourceChanged();
}

void PaginatedTable::setSortIndicator(std::optional<int> column, bool ascending) {
  sortColumn_ = column;
  sortAscending_ = ascending;
  auto* header = view_->horizontalHeader();
  const int offset = model_->columnOffset();
  header->setSortIndicatorShown(column.has_value());
  if (column) {
    header->setSortIndicator(*column + offset,
                             ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
}

void PaginatedTable::setShowCheckboxColumn(bool show) {
  if (show == showsCheckboxColumn()) {
    return;
  }
  model_->reload(source_, firstRowIndex_, rowsPerPage_, show);
  setSortIndicator(sortColumn_, sortAscending_);
  fitColumnWidths();
}

bool PaginatedTable::showsCheckboxColumn() const {
  return model_->columnOffset() == 1;
}

void PaginatedTable::setOnSelectAll(std::function<void(std::optional<bool>)> onSelectAll) {
  onSelectAll_ = std::move(onSelectAll);
}

void PaginatedTable::setRowsPerPage(int rowsPerPage) {
  if (rowsPerPage <= 0) {
    return;
  }
  rowsPerPage_ = rowsPerPage;
  rowsPerPageBox_->setCurrentIndex(rowsPerPageBox_->findData(rowsPerPage));
  setFirstRowIndex((firstRowIndex_ / rowsPerPage_) * rowsPerPage_);
}

void PaginatedTable::nextPage() {
  const int count = source_ ? source_->rowCount() : 0;
  if (firstRowIndex_ + rowsPerPage_ < count) {
    setFirstRowIndex(firstRowIndex_ + rowsPerPage_);
  }
}

void PaginatedTable::previousPage() {
  if (firstRowIndex_ > 0) {
    setFirstRowIndex(std::max(0, firstRowIndex_ - rowsPerPage_));
  }
}

QString PaginatedTable::rangeText() const {
  return rangeLabel_->text();
}

void PaginatedTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitColumnWidths();
}

void PaginatedTable::onSourceChanged() {
  clampFirstRow();
  refresh();
}

void PaginatedTable::onHeaderClicked(int section) {
  if (model_->isCheckboxColumn(section)) {
    if (onSelectAll_ && source_) {
      onSelectAll_(source_->selectedRowCount() != source_->rowCount());
    }
    return;
  }
  const int column = section - model_->columnOffset();
  if (column < 0 || column >= static_cast<int>(columns_.size()) || !columns_[column].onSort) {
    return;
  }
  const bool ascending = sortColumn_ == column ? !sortAscending_ : true;
  columns_[column].onSort(column, ascending);
}

void PaginatedTable::onCellClicked(const QModelIndex& index) {
  if (model_->isCheckboxColumn(index.column())) {
    return;
  }
  if (auto* row = model_->row(index.row()); row && row->onTap) {
    auto onTap = row->onTap;
    onTap();
  }
}

void PaginatedTable::setFirstRowIndex(int index) {
  const bool moved = index != firstRowIndex_;
  firstRowIndex_ = index;
  clampFirstRow();
  refresh();
  if (moved) {
    view_->scrollToTop();
    emit pageChanged(firstRowIndex_);
  }
}

void PaginatedTable::clampFirstRow() {
  const int count = source_ ? source_->rowCount() : 0;
  if (firstRowIndex_ >= count) {
    firstRowIndex_ = count > 0 ? ((count - 1) / rowsPerPage_) * rowsPerPage_ : 0;
  }
  firstRowIndex_ = std::max(0, firstRowIndex_);
}

void PaginatedTable::refresh() {
  model_->reload(source_, firstRowIndex_, rowsPerPage_, showsCheckboxColumn());
  const int count = source_ ? source_->rowCount() : 0;
  const int last = std::min(firstRowIndex_ + rowsPerPage_, count);
  rangeLabel_->setText(
      count == 0 ? QStringLiteral("0–0 of 0")
                 : QStringLiteral("%1–%2 of %3").arg(firstRowIndex_ + 1).arg(last).arg(count));
  previousButton_->setEnabled(firstRowIndex_ > 0);
  nextButton_->setEnabled(firstRowIndex_ + rowsPerPage_ < count);
  fitColumnWidths();
}

void PaginatedTable::fitColumnWidths() {
  auto* header = view_->horizontalHeader();
  const int offset = model_->columnOffset();
  int available = view_->viewport()->width();
  if (offset == 1) {
    header->resizeSection(0, kCheckBoxColumnWidth);
    available -= kCheckBoxColumnWidth;
  }
  double units = 0;
  for (const auto& column : columns_) {
    units += columnWidthRatio(column.width);
  }
  if (units <= 0) {
    return;
  }
  // Each column its share of the width; the last takes what rounding leaves, so the
  // columns always end at the table's far edge.
  int left = available;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const bool last = i + 1 == columns_.size();
    const int width =
        last ? left : static_cast<int>(available * columnWidthRatio(columns_[i].width) / units);
    header->resizeSection(static_cast<int>(i) + offset, width);
    left -= width;
  }
}

bool PaginatedTable::eventFilter(QObject* watched, QEvent* event) {
  // The viewport changes width without the table: when the view is first laid out, and
  // when a scroll bar comes or goes.
  if (watched == view_->viewport() && event->type() == QEvent::Resize) {
    fitColumnWidths();
  }
  return QWidget::eventFilter(watched, event);
}
