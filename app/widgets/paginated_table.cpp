/*
 * Shows one page of a DataTableSourceBase in a QTableView with a custom header, plus a footer
 * holding the rows-per-page box, the range label and the previous and next buttons. firstRowIndex_
 * and rowsPerPage_ define the page; each change of source, page or page size goes through
 * clampFirstRow and refresh, which reload the model for that page, rewrite the label, enable the
 * page buttons and refit the column widths. The model may put a checkbox column at section 0, so a
 * source column's header section is its index plus columnOffset. A click on a heading calls
 * onSelectAll_ or the column's onSort; the sort mark moves only when the caller calls
 * setSortIndicator.
 */
#include "widgets/paginated_table.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/focus_ring.h"
#include "widgets/paginated_table_header.h"
#include "widgets/paginated_table_model.h"
#include "widgets/paginated_table_view.h"

namespace {

// The footer's controls are drawn by the style, with its small corners.
constexpr qreal kFooterRadius = 2;

}  // namespace

const std::vector<int>& PaginatedTable::rowsPerPageChoices() {
  // Function-local static: built once, on first use, and shared by all tables.
  static const std::vector<int> choices{10, 20, 50, 100};
  return choices;
}

PaginatedTable::PaginatedTable(std::vector<TableColumn> columns, DataTableSourceBase* source,
                               QWidget* parent)
    : QWidget(parent),
      columns_(std::move(columns)),
      model_(new PaginatedTableModel(columns_, this)),
      view_(new PaginatedTableView(model_, this)),
      viewport_(view_->viewport()),
      header_(new PaginatedTableHeader(view_)),
      rowsPerPageBox_(new WithFocusRing<QComboBox>(FocusRing::insideTheBox(kFooterRadius), this)),
      rangeLabel_(new QLabel(this)),
      previousButton_(new WithFocusRing<QToolButton>(FocusRing::insideTheBox(kFooterRadius), this)),
      nextButton_(new WithFocusRing<QToolButton>(FocusRing::insideTheBox(kFooterRadius), this)) {
  setObjectName("paginatedTable");
  // Palette colours and the widget font serve until a caller passes its own look through setLook.
  look_ = {palette().color(QPalette::Base),
           palette().color(QPalette::Midlight),
           palette().color(QPalette::Mid),
           palette().color(QPalette::Highlight),
           font(),
           palette().color(QPalette::Text),
           font(),
           palette().color(QPalette::Text)};
  view_->setObjectName("paginatedTableView");
  header_->setObjectName("paginatedTableHeader");
  view_->setHorizontalHeader(header_);
  // The heading row just before the rows.
  QWidget::setTabOrder(header_, view_);
  // Tab moves between controls rather than between cells.
  view_->setTabKeyNavigation(false);
  view_->setMinimumWidth(kMinimumWidth);
  // Nothing is selected by the view; a row reacts only through the clicked signal handled in
  // onCellClicked.
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setMouseTracking(true);
  view_->setWordWrap(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(kDataRowHeight);
  header_->setFixedHeight(kHeadingRowHeight);
  header_->setSectionsClickable(true);
  header_->setHighlightSections(false);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Width changes of the viewport alone are caught in eventFilter.
  viewport_->installEventFilter(this);

  rowsPerPageBox_->setObjectName("rowsPerPage");
  rowsPerPageBox_->setAccessibleName("Rows per page");
  for (int choice : rowsPerPageChoices()) {
    // The number is stored as item data, so activation reads the int back without parsing the
    // label.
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
  auto* rowsPerPageLabel = new QLabel("Rows per page:", this);
  // A screen reader names the box by its choice and says the label through this tie.
  rowsPerPageLabel->setBuddy(rowsPerPageBox_);
  footer->addWidget(rowsPerPageLabel);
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

  connect(header_, &QHeaderView::sectionClicked, this, &PaginatedTable::onHeaderClicked);
  connect(view_, &QTableView::clicked, this, &PaginatedTable::onCellClicked);
  connect(rowsPerPageBox_, &QComboBox::activated, this,
          [this](int index) { setRowsPerPage(rowsPerPageBox_->itemData(index).toInt()); });
  connect(previousButton_, &QToolButton::clicked, this, &PaginatedTable::previousPage);
  connect(nextButton_, &QToolButton::clicked, this, &PaginatedTable::nextPage);

  // The first load runs last, once every widget it touches exists and is connected.
  setSource(source);
}

// The model reads columns_, and a view still shown asks it while it goes: both go before
// the members do. The viewport outlives the view's own destructor and still sends events while
// it goes, so it stops being watched first.
PaginatedTable::~PaginatedTable() {
  viewport_->removeEventFilter(this);
  delete view_;
  delete model_;
}

QTableView* PaginatedTable::view() const {
  return view_;
}

void PaginatedTable::setLook(const TableLook& look) {
  look_ = look;
  view_->viewport()->update();
  header_->viewport()->update();
}

void PaginatedTable::setSource(DataTableSourceBase* source) {
  // The old source stops driving this table; with no earlier connection, disconnect does nothing.
  disconnect(sourceConnection_);
  source_ = source;
  if (source_) {
    sourceConnection_ =
        connect(source_, &DataTableSourceBase::changed, this, &PaginatedTable::onSourceChanged);
  }
  // Runs even for a null source, which shows an empty page labelled "0–0 of 0".
  onSourceChanged();
}

void PaginatedTable::setSortIndicator(std::optional<int> column, bool ascending) {
  sortColumn_ = column;
  sortAscending_ = ascending;
  // With the checkbox column shown, source column 2 is marked on header section 3.
  header_->setSortMark(column ? std::optional(*column + model_->columnOffset()) : std::nullopt,
                       ascending);
}

void PaginatedTable::setShowCheckboxColumn(bool show) {
  // An unchanged mode skips the reload.
  if (show == showsCheckboxColumn()) {
    return;
  }
  // Reloading changes the column offset, so the sort mark is placed again and the widths refit.
  reload(show);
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
  // Zero or less is ignored, which keeps the divisions here and in clampFirstRow from dividing by
  // zero.
  if (rowsPerPage <= 0) {
    return;
  }
  rowsPerPage_ = rowsPerPage;
  // A size not in the list gives findData -1, which leaves the box with no current item.
  rowsPerPageBox_->setCurrentIndex(rowsPerPageBox_->findData(rowsPerPage));
  // Keeps the first row on a page boundary of the new size: row index 40 stays 40 at 20 per page
  // (rows 41–60) and becomes 0 at 50 per page.
  setFirstRowIndex((firstRowIndex_ / rowsPerPage_) * rowsPerPage_);
}

void PaginatedTable::nextPage() {
  const int count = source_ ? source_->rowCount() : 0;
  // Only when a row lies past this page: with first row 40, 50 per page and 90 rows, 90 < 90
  // fails, so 41–90 is the last page.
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
      // Selects all unless all are already selected: 3 of 10 selected passes true, 10 of 10 passes
      // false.
      onSelectAll_(source_->selectedRowCount() != source_->rowCount());
    }
    return;
  }
  const int column = section - model_->columnOffset();
  // Sections past the columns and columns without onSort ignore the click.
  if (column < 0 || column >= static_cast<int>(columns_.size()) || !columns_[column].onSort) {
    return;
  }
  // A newly clicked column starts ascending; clicking the marked column again flips its direction.
  const bool ascending = sortColumn_ == column ? !sortAscending_ : true;
  columns_[column].onSort(column, ascending);
}

void PaginatedTable::onCellClicked(const QModelIndex& index) {
  // Clicks in the checkbox column are not taps on the row.
  if (!model_->isCheckboxColumn(index.column())) {
    model_->tap(index.row());
  }
}

void PaginatedTable::setFirstRowIndex(int index) {
  // Measured against the requested index, before clamping.
  const bool moved = index != firstRowIndex_;
  firstRowIndex_ = index;
  clampFirstRow();
  refresh();
  if (moved) {
    // Keyboard navigation restarts on the new page's first row, but only if the view already had a
    // current cell.
    if (view_->currentIndex().isValid()) {
      view_->setCurrentIndex(model_->index(0, 0));
    }
    view_->scrollToTop();
    emit pageChanged(firstRowIndex_);
  }
}

void PaginatedTable::clampFirstRow() {
  const int count = source_ ? source_->rowCount() : 0;
  if (firstRowIndex_ >= count) {
    // Past the end the table jumps to the last page: 45 rows at 20 per page from row 60 gives (44
    // / 20) * 20 = 40, rows 41–45; no rows gives 0.
    firstRowIndex_ = count > 0 ? ((count - 1) / rowsPerPage_) * rowsPerPage_ : 0;
  }
  firstRowIndex_ = std::max(0, firstRowIndex_);
}

// The rows are made anew; the current row stays where it was, or on the last row when rows went.
void PaginatedTable::reload(bool showCheckboxes) {
  // Read before the model is refilled.
  const int current = view_->currentIndex().row();
  model_->reload(source_, firstRowIndex_, rowsPerPage_, showCheckboxes);
  const int rows = model_->rowCount();
  if (current >= 0 && rows > 0) {
    view_->selectionModel()->setCurrentIndex(model_->index(std::min(current, rows - 1), 0),
                                             QItemSelectionModel::NoUpdate);
  }
}

void PaginatedTable::refresh() {
  reload(showsCheckboxColumn());
  const int count = source_ ? source_->rowCount() : 0;
  // First row 40, 20 per page and 45 rows give the label "41–45 of 45".
  const int last = std::min(firstRowIndex_ + rowsPerPage_, count);
  rangeLabel_->setText(
      count == 0 ? QStringLiteral("0–0 of 0")
                 : QStringLiteral("%1–%2 of %3").arg(firstRowIndex_ + 1).arg(last).arg(count));
  setPageButtonsEnabled(firstRowIndex_ > 0, firstRowIndex_ + rowsPerPage_ < count);
  fitColumnWidths();
}

// Qt hands the focus of a control it disables down the window's chain, which leaves the list:
// a focused page button that turns disabled hands it to its neighbour first. The buttons that
// turn enabled do so before, so that the focus can go to them.
void PaginatedTable::setPageButtonsEnabled(bool previous, bool next) {
  if (previous) {
    previousButton_->setEnabled(true);
  }
  if (next) {
    nextButton_->setEnabled(true);
  }
  QWidget* focused = window()->focusWidget();
  if ((focused == previousButton_ && !previous) || (focused == nextButton_ && !next)) {
    focusStandIn(focused, previous, next)->setFocus(Qt::OtherFocusReason);
  }
  previousButton_->setEnabled(previous);
  nextButton_->setEnabled(next);
}

QWidget* PaginatedTable::focusStandIn(QWidget* control, bool previous, bool next) const {
  // Previous falls back to next and next to previous before either gives way to the rows; any
  // other control keeps the focus while enabled, else hands it to the rows.
  QWidget* rows = view_;
  if (control == previousButton_) {
    return previous ? previousButton_ : next ? nextButton_ : rows;
  }
  if (control == nextButton_) {
    return next ? nextButton_ : previous ? previousButton_ : rows;
  }
  return control->isEnabled() ? control : rows;
}

void PaginatedTable::focusControl(QWidget* control) {
  focusStandIn(control, previousButton_->isEnabled(), nextButton_->isEnabled())
      ->setFocus(Qt::OtherFocusReason);
}

void PaginatedTable::fitColumnWidths() {
  const int offset = model_->columnOffset();
  // The viewport's width leaves out a vertical scroll bar, so the columns never reach under it.
  int available = view_->viewport()->width();
  if (offset == 1) {
    header_->resizeSection(0, kCheckBoxColumnWidth);
    available -= kCheckBoxColumnWidth;
  }
  double units = 0;
  for (const auto& column : columns_) {
    units += columnWidthRatio(column.width);
  }
  // Without any positive ratio the section widths are left as they are.
  if (units <= 0) {
    return;
  }
  // Each column its share of the width; the last takes what rounding leaves, so the
  // columns always end at the table's far edge.
  int left = available;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const bool last = i + 1 == columns_.size();
    // At 700 pixels and three equal ratios the columns are 233, 233 and 234 wide.
    const int width =
        last ? left : static_cast<int>(available * columnWidthRatio(columns_[i].width) / units);
    header_->resizeSection(static_cast<int>(i) + offset, width);
    left -= width;
  }
}

bool PaginatedTable::eventFilter(QObject* watched, QEvent* event) {
  // The viewport changes width without the table: when the view is first laid out, and
  // when a scroll bar comes or goes.
  if (event->type() == QEvent::Resize && watched == viewport_) {
    fitColumnWidths();
  }
  // The event is passed on, so the viewport still handles its own resize.
  return QWidget::eventFilter(watched, event);
}
