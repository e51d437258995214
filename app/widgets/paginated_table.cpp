#include "widgets/paginated_table.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/accessible_table_view.h"
#include "widgets/focus_ring.h"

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
      return alignment(column);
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

  // Turns the row's check box over, by the mouse or the keyboard alike.
  bool toggle(int rowIndex) {
    const QModelIndex box = index(rowIndex, 0);
    if (!isCheckboxColumn(0) || !box.isValid())
      return false;
    const bool checked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return setData(box, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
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
      if (role == Qt::CheckStateRole) {
        return allSelected_ ? Qt::Checked : (anySelected_ ? Qt::PartiallyChecked : Qt::Unchecked);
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
    if (role == Qt::TextAlignmentRole) {
      return alignment(column);
    }
    return {};
  }

 private:
  int alignment(int column) const {
    return columns_[column].numeric ? int(Qt::AlignCenter)
                                    : int(Qt::AlignVCenter | Qt::AlignLeading);
  }

  const std::vector<TableColumn>& columns_;
  std::vector<DataTableRow> rows_;
  bool showCheckboxes_ = false;
  bool allSelected_ = false;
  bool anySelected_ = false;
};

namespace {

// The footer's controls are drawn by the style, with its small corners.
constexpr qreal kFooterRadius = 2;

// The part of a section that its content takes: the table's margin at the outer edges, half
// the column spacing at each inner edge, whether or not the row is hovered.
QRect contentRect(const QRect& section, int column, int columns, Qt::LayoutDirection direction) {
  const int leading =
      column == 0 ? PaginatedTable::kHorizontalMargin : PaginatedTable::kColumnSpacing / 2;
  const int trailing = column == columns - 1 ? PaginatedTable::kHorizontalMargin
                                             : PaginatedTable::kColumnSpacing / 2;
  const bool rightToLeft = direction == Qt::RightToLeft;
  return section.adjusted(rightToLeft ? trailing : leading, 0, -(rightToLeft ? leading : trailing),
                          0);
}

// A check box sits at the leading edge of its section's content, in the rows and in the header
// alike.
QRect checkBoxRect(const QRect& section, int columns, Qt::LayoutDirection direction) {
  const QRect content = contentRect(section, 0, columns, direction);
  const int size = PaginatedTable::kCheckBoxSize;
  const int x = direction == Qt::RightToLeft ? content.right() - size + 1 : content.left();
  return QRect(x, content.top() + (content.height() - size) / 2, size, size);
}

// Drawn from its state alone: neither the pointer nor the focus changes how a box looks.
void drawCheckBox(QPainter* painter, const QRect& box, Qt::CheckState state,
                  const QWidget* widget) {
  QStyleOptionButton option;
  option.initFrom(widget);
  option.rect = box;
  option.state = QStyle::State_Enabled | (state == Qt::Checked            ? QStyle::State_On
                                          : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                                          : QStyle::State_Off);
  widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, widget);
}

// An arrow up for an ascending sort, down for a descending one.
void drawSortArrow(QPainter* painter, const QRect& box, bool ascending, const QColor& color) {
  const qreal x = box.center().x() + 0.5;
  const qreal tip = ascending ? box.top() + 1 : box.bottom();
  const qreal tail = ascending ? box.bottom() : box.top() + 1;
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

// The rows as the list draws them: a row's colour belongs to the whole row, and its cells lay
// out alike whether or not the pointer is over them.
class PaginatedTableDelegate : public QStyledItemDelegate {
 public:
  PaginatedTableDelegate(PaginatedTable* table, QObject* parent)
      : QStyledItemDelegate(parent), table_(table) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  PaginatedTable* table_;
};

// The heading row: each title with the sort arrow beside it, the select-all box alone in its
// section.
class PaginatedTableHeader : public QHeaderView {
 public:
  PaginatedTableHeader(const PaginatedTable* table, QWidget* parent)
      : QHeaderView(Qt::Horizontal, parent), table_(table) {}

 protected:
  void paintSection(QPainter* painter, const QRect& given, int section) const override {
    // Right to left, Qt hands a section one pixel off where the rows draw its column.
    const QRect rect(sectionViewportPosition(section), given.top(), sectionSize(section),
                     given.height());
    const TableLook& look = table_->look();
    const Qt::LayoutDirection direction = layoutDirection();
    painter->save();
    painter->fillRect(rect, look.heading);
    painter->setPen(look.lines);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // On the side where the rows draw their column lines.
    const int line = direction == Qt::RightToLeft ? rect.left() : rect.right();
    painter->drawLine(line, rect.top(), line, rect.bottom());

    const QVariant check = model()->headerData(section, orientation(), Qt::CheckStateRole);
    if (check.isValid()) {
      drawCheckBox(painter, checkBoxRect(rect, count(), direction), check.value<Qt::CheckState>(),
                   this);
      painter->restore();
      return;
    }
    const QRect content = contentRect(rect, section, count(), direction);
    const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == section;
    const int arrowSpace = sorted ? PaginatedTable::kSortArrowSize + 4 : 0;
    const QFontMetrics metrics(look.headingFont);
    const QString title =
        metrics.elidedText(model()->headerData(section, orientation()).toString(), Qt::ElideRight,
                           std::max(0, content.width() - arrowSpace));
    const int titleWidth = metrics.horizontalAdvance(title);
    const int groupWidth = std::min(content.width(), titleWidth + arrowSpace);
    const int alignment =
        model()->headerData(section, orientation(), Qt::TextAlignmentRole).toInt();
    // The title and its arrow as one group, placed as the column's cells are.
    QRect group(0, content.top(), groupWidth, content.height());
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
      if (direction == Qt::RightToLeft) {
        arrow.moveLeft(group.left());
        titleRect.setLeft(arrow.right() + 5);
      } else {
        arrow.moveRight(group.right());
        titleRect.setRight(arrow.left() - 5);
      }
      drawSortArrow(painter, arrow, sortIndicatorOrder() == Qt::AscendingOrder, look.headingText);
    }
    painter->setFont(look.headingFont);
    painter->setPen(look.headingText);
    painter->drawText(titleRect, int(Qt::AlignVCenter | Qt::AlignHCenter) | Qt::TextSingleLine,
                      title);
    painter->restore();
  }

 private:
  const PaginatedTable* table_;
};

// Keys, hover and the mark of the current row. The current cell is always the first of its
// row: the table moves by rows.
class PaginatedTable::View : public AccessibleTableView {
 public:
  explicit View(PaginatedTable* table) : AccessibleTableView(table), table_(table) {}

  int hoveredRow() const { return hoveredRow_; }
  int pressedRow() const { return pressedRow_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool space = event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
    if (!plain || (!enter && !space)) {
      AccessibleTableView::keyPressEvent(event);
      return;
    }
    event->accept();
    const int row = currentIndex().row();
    if (row < 0) {
      return;
    }
    if (space && table_->showsCheckboxColumn()) {
      table_->toggleRow(row);
    } else {
      table_->tapRow(row);
    }
  }

  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers) override {
    const int rows = model() ? model()->rowCount() : 0;
    if (rows == 0) {
      return {};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
      return model()->index(0, 0);
    }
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
      default:
        break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), 0);
  }

  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    if (current.isValid() && current.column() != 0) {
      selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
      return;
    }
    AccessibleTableView::currentChanged(current, previous);
    viewport()->update();
  }

  void focusInEvent(QFocusEvent* event) override {
    const QModelIndex before = currentIndex();
    AccessibleTableView::focusInEvent(event);
    if (!currentIndex().isValid() && event->reason() != Qt::MouseFocusReason && model() &&
        model()->rowCount() > 0) {
      selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    } else if (before.isValid() && before == currentIndex()) {
      reportFocusedCell(before);
    }
    viewport()->update();
  }

  void focusOutEvent(QFocusEvent* event) override {
    AccessibleTableView::focusOutEvent(event);
    viewport()->update();
  }

  bool viewportEvent(QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::HoverMove:
      case QEvent::HoverEnter:
        setRow(hoveredRow_,
               rowAt(static_cast<QSinglePointEvent*>(event)->position().toPoint().y()));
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

  void paintEvent(QPaintEvent* event) override {
    AccessibleTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid()) {
      return;
    }
    const QRect row =
        visualRect(current) | visualRect(current.siblingAtColumn(model()->columnCount() - 1));
    QPainter painter(viewport());
    painter.setPen(QPen(table_->look().currentRow, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(row).adjusted(1, 1, -1, -1));
  }

 private:
  void setRow(int& row, int value) {
    if (row != value) {
      row = value;
      viewport()->update();
    }
  }

  PaginatedTable* table_;
  int hoveredRow_ = -1;
  int pressedRow_ = -1;
};

void PaginatedTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const auto* view = static_cast<const PaginatedTable::View*>(table_->view());
  const TableLook& look = table_->look();
  painter->save();
  if (index.row() == view->hoveredRow() || index.row() == view->pressedRow()) {
    painter->fillRect(option.rect, look.hoveredRow);
  }
  const int columns = index.model()->columnCount();
  const QRect section(view->columnViewportPosition(index.column()), option.rect.top(),
                      view->columnWidth(index.column()), option.rect.height());
  if (index.flags().testFlag(Qt::ItemIsUserCheckable)) {
    drawCheckBox(painter, checkBoxRect(section, columns, option.direction),
                 index.data(Qt::CheckStateRole).value<Qt::CheckState>(), view);
  } else {
    const QRect content = contentRect(section, index.column(), columns, option.direction);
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
      view_(new View(this)),
      rowsPerPageBox_(new WithFocusRing<QComboBox>(FocusRing::insideTheBox(kFooterRadius), this)),
      rangeLabel_(new QLabel(this)),
      previousButton_(new WithFocusRing<QToolButton>(FocusRing::insideTheBox(kFooterRadius), this)),
      nextButton_(new WithFocusRing<QToolButton>(FocusRing::insideTheBox(kFooterRadius), this)) {
  setObjectName("paginatedTable");
  look_ = {palette().color(QPalette::Base),
           palette().color(QPalette::Midlight),
           palette().color(QPalette::Mid),
           palette().color(QPalette::Highlight),
           font(),
           palette().color(QPalette::Text),
           font(),
           palette().color(QPalette::Text)};
  view_->setObjectName("paginatedTableView");
  view_->setHorizontalHeader(new PaginatedTableHeader(this, view_));
  view_->setItemDelegate(new PaginatedTableDelegate(this, view_));
  view_->setModel(model_);
  view_->setTabKeyNavigation(false);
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

QTableView* PaginatedTable::view() const {
  return view_;
}

void PaginatedTable::setLook(const TableLook& look) {
  look_ = look;
  view_->viewport()->update();
  view_->horizontalHeader()->viewport()->update();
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
  if (!model_->isCheckboxColumn(index.column())) {
    tapRow(index.row());
  }
}

// Both handlers may rebuild the table: they are copied before they run.
void PaginatedTable::tapRow(int row) {
  if (auto* target = model_->row(row); target && target->onTap) {
    auto onTap = target->onTap;
    onTap();
  }
}

void PaginatedTable::toggleRow(int row) {
  model_->toggle(row);
}

void PaginatedTable::setFirstRowIndex(int index) {
  const bool moved = index != firstRowIndex_;
  firstRowIndex_ = index;
  clampFirstRow();
  refresh();
  if (moved) {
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
    firstRowIndex_ = count > 0 ? ((count - 1) / rowsPerPage_) * rowsPerPage_ : 0;
  }
  firstRowIndex_ = std::max(0, firstRowIndex_);
}

// The rows are made anew; the current row stays where it was, or on the last row when rows went.
void PaginatedTable::reload(bool showCheckboxes) {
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
