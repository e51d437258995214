#include "widgets/accessible_table_view.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int kHeaderRow = -1;
constexpr int kHeaderColumn = -1;

// The name a reader says for a header that is a check box (select all): its drawing, a box
// with or without a mark, says nothing to the ear.
const QString kSelectAllName = QStringLiteral("انتخاب همه");

// A column header that the model gives a check state is a check box.
bool isCheckBoxHeader(const QAbstractItemModel* model, int column) {
  return model && model->headerData(column, Qt::Horizontal, Qt::CheckStateRole).isValid();
}

QString headerName(const QAbstractItemModel* model, int column) {
  if (!model)
    return {};
  return isCheckBoxHeader(model, column) ? kSelectAllName
                                         : model->headerData(column, Qt::Horizontal).toString();
}

// Qt's own focus and selection events name a child by its place in a grid with a row for the
// column headers and a column for the row headers, shown or not: the corner comes first, then
// the column headers, then each row led by its header.
int childIndex(int row, int column, int columns) {
  return (row + 1) * (columns + 1) + column + 1;
}

// The view's column header when the keyboard reaches it.
const AccessibleHeaderView* focusableHeader(const QTableView* view) {
  const auto* header = qobject_cast<const AccessibleHeaderView*>(view->horizontalHeader());
  return header && (header->focusPolicy() & Qt::TabFocus) ? header : nullptr;
}

// One cell, a column header on the row kHeaderRow, a row header in the column kHeaderColumn,
// or the corner where both meet. Addressed by its place rather than by a model index, and
// asked afresh each time: the model behind it may rebuild at any moment.
class AccessibleTableCell : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
 public:
  AccessibleTableCell(QTableView* view, int row, int column)
      : view_(view), row_(row), column_(column) {}

  void retire() { retired_ = true; }

  bool isValid() const override {
    return !retired_ && view_ && view_->model() && column_ < view_->model()->columnCount() &&
           row_ < view_->model()->rowCount() && column_ >= kHeaderColumn && row_ >= kHeaderRow;
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(view_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !isValid()) {
      return {};
    }
    if (isCorner()) {
      return {};
    }
    if (isHeader()) {
      return headerName(view_->model(), column_);
    }
    if (isRowHeader()) {
      return view_->model()->headerData(row_, Qt::Vertical).toString();
    }
    const QString named = index().data(Qt::AccessibleTextRole).toString();
    return named.isEmpty() ? index().data(Qt::DisplayRole).toString() : named;
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) {
      return {};
    }
    const QHeaderView* columns = view_->horizontalHeader();
    const QHeaderView* rows = view_->verticalHeader();
    if (isCorner()) {
      return QRect(
          QPoint(rows->mapToGlobal(QPoint(0, 0)).x(), columns->mapToGlobal(QPoint(0, 0)).y()),
          QSize(rows->width(), columns->height()));
    }
    if (isHeader()) {
      const QRect section(columns->sectionViewportPosition(column_), 0,
                          columns->sectionSize(column_), columns->height());
      return section.translated(columns->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    if (isRowHeader()) {
      const QRect section(0, rows->sectionViewportPosition(row_), rows->width(),
                          rows->sectionSize(row_));
      return section.translated(rows->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    return view_->visualRect(index()).translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override {
    if (isCorner()) {
      return QAccessible::Pane;
    }
    if (isHeader()) {
      return isCheckBoxHeader(view_->model(), column_) ? QAccessible::CheckBox
                                                       : QAccessible::ColumnHeader;
    }
    if (isRowHeader()) {
      return QAccessible::RowHeader;
    }
    return isCheckable() ? QAccessible::CheckBox : QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    if (isCorner()) {
      state.invisible =
          !view_->horizontalHeader()->isVisible() || !view_->verticalHeader()->isVisible();
      return state;
    }
    const QWidget* shownIn = isHeader()      ? view_->horizontalHeader()->viewport()
                             : isRowHeader() ? view_->verticalHeader()->viewport()
                                             : view_->viewport();
    const QRect visible(shownIn->mapToGlobal(QPoint(0, 0)), shownIn->size());
    state.invisible = !shownIn->isVisible() || !visible.intersects(rect());
    if (isHeader()) {
      // Where the keyboard is: the header's focused section, while the header has the focus.
      if (const AccessibleHeaderView* header = focusableHeader(view_)) {
        state.focusable = true;
        state.focused = header->hasFocus() && header->focusedSection() == column_;
      }
    } else if (!isRowHeader()) {
      // Or the current cell, while the view has the focus.
      state.focusable = true;
      state.focused = view_->hasFocus() && view_->currentIndex() == index();
    }
    if (isCheckable()) {
      state.checkable = true;
      state.checked = index().data(Qt::CheckStateRole).toInt() == Qt::Checked;
    } else if (isHeader() && isCheckBoxHeader(view_->model(), column_)) {
      const int drawn =
          view_->model()->headerData(column_, Qt::Horizontal, Qt::CheckStateRole).toInt();
      state.checkable = true;
      state.checked = drawn == Qt::Checked;
      state.checkStateMixed = drawn == Qt::PartiallyChecked;
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface && !isHeader() && !isRowHeader()) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    if (type == QAccessible::ActionInterface) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    return headerCell(view_->horizontalHeader(), kHeaderRow, column_);
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    return headerCell(view_->verticalHeader(), row_, kHeaderColumn);
  }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  QStringList actionNames() const override {
    if (!isValid()) {
      return {};
    }
    if (isCheckable()) {
      return {toggleAction()};
    }
    if (isHeader() && !isCorner() && view_->horizontalHeader()->sectionsClickable()) {
      // The select-all box toggles as a click does; so does its press.
      if (isCheckBoxHeader(view_->model(), column_))
        return {toggleAction(), pressAction()};
      return {pressAction()};
    }
    return {};
  }

  void doAction(const QString& name) override {
    if (!actionNames().contains(name)) {
      return;
    }
    // Either call may rebuild the model, and with it retire this cell: nothing follows it.
    if (name == toggleAction() && !isHeader()) {
      const bool checked = index().data(Qt::CheckStateRole).toInt() == Qt::Checked;
      view_->model()->setData(index(), checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    } else {
      // What a click on the section does.
      emit view_->horizontalHeader()->sectionClicked(column_);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  bool isHeader() const { return row_ == kHeaderRow; }
  bool isRowHeader() const { return column_ == kHeaderColumn && row_ != kHeaderRow; }
  bool isCorner() const { return row_ == kHeaderRow && column_ == kHeaderColumn; }
  QModelIndex index() const { return view_->model()->index(row_, column_, view_->rootIndex()); }
  bool isCheckable() const {
    return !isHeader() && !isRowHeader() && isValid() &&
           index().flags().testFlag(Qt::ItemIsUserCheckable);
  }
  QList<QAccessibleInterface*> headerCell(const QHeaderView* header, int row, int column) const {
    QAccessibleInterface* table = this->table();
    QAccessibleInterface* made =
        table && header->isVisible()
            ? table->child(childIndex(row, column, view_->model()->columnCount()))
            : nullptr;
    return made ? QList<QAccessibleInterface*>{made} : QList<QAccessibleInterface*>{};
  }

  QPointer<QTableView> view_;
  const int row_;
  const int column_;
  bool retired_ = false;
};

}  // namespace

// The corner, the column headers, then each row's header and cells, as Qt's events count
// them; a header the view hides is there, invisible. The cells live in Qt's
// accessibility cache; when the model changes they are retired (their isValid turns false)
// and deleted on a later turn of the event loop, so that a cell whose own action rebuilt
// the model outlives that action.
class AccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit AccessibleTable(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
  ~AccessibleTable() override {
    forgetCells();
    deleteRetiredCells();
  }

  void forgetCells() {
    for (const auto& [place, id] : cells_) {
      // Gone already only while Qt's accessibility cache itself is torn down.
      if (auto* cell = static_cast<AccessibleTableCell*>(QAccessible::accessibleInterface(id)))
        cell->retire();
      retired_.push_back(id);
    }
    cells_.clear();
  }
  void deleteRetiredCells() {
    for (QAccessible::Id id : std::exchange(retired_, {})) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) {
      return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  int childCount() const override {
    return columnCount() == 0 ? 0 : (rowCount() + 1) * (columnCount() + 1);
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) {
      return nullptr;
    }
    const int columns = columnCount() + 1;
    return cell(index / columns - 1, index % columns - 1);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const AccessibleTableCell*>(child);
    if (!cell || cell->parent() != this || !cell->isValid()) {
      return -1;
    }
    return childIndex(cell->rowIndex(), cell->columnIndex(), columnCount());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint global(x, y);
    const QHeaderView* header = view()->horizontalHeader();
    if (header->isVisible() && header->rect().contains(header->mapFromGlobal(global))) {
      const int section = header->logicalIndexAt(header->viewport()->mapFromGlobal(global));
      return section < 0 ? nullptr : cell(kHeaderRow, section);
    }
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(global));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (const AccessibleHeaderView* header = focusableHeader(view()); header && header->hasFocus())
      return header->focusedSection() < 0 ? nullptr : cell(kHeaderRow, header->focusedSection());
    const QModelIndex current = view()->currentIndex();
    return view()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column())
                                                   : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
      return nullptr;
    }
    return cell(row, column);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override { return headerName(model(), column); }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return model() ? model()->columnCount() : 0; }
  int rowCount() const override { return model() ? model()->rowCount() : 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // The view's own model signals retire the cells, whether or not a screen reader is active.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  QTableView* view() const { return static_cast<QTableView*>(widget()); }
  QAbstractItemModel* model() const { return view()->model(); }

  QAccessibleInterface* cell(int row, int column) const {
    const std::pair place(row, column);
    if (auto found = cells_.find(place); found != cells_.end()) {
      return QAccessible::accessibleInterface(found->second);
    }
    auto* made = new AccessibleTableCell(view(), row, column);
    cells_.emplace(place, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
  std::vector<QAccessible::Id> retired_;
};

QAccessibleInterface* AccessibleTableView::makeAccessible(const QString&, QObject* object) {
  auto* view = qobject_cast<AccessibleTableView*>(object);
  if (!view) {
    return nullptr;
  }
  view->accessibleMade_ = true;
  return new AccessibleTable(view);
}

AccessibleTableView::AccessibleTableView(QWidget* parent) : QTableView(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&AccessibleTableView::makeAccessible);
    return true;
  }();
  (void)factoryInstalled;
}

void AccessibleTableView::setModel(QAbstractItemModel* model) {
  if (this->model()) {
    disconnect(this->model(), nullptr, this, nullptr);
  }
  QTableView::setModel(model);
  if (!model) {
    return;
  }
  const auto forget = &AccessibleTableView::forgetAccessibleCells;
  connect(model, &QAbstractItemModel::modelReset, this, forget);
  connect(model, &QAbstractItemModel::layoutChanged, this, forget);
  connect(model, &QAbstractItemModel::rowsInserted, this, forget);
  connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
  connect(model, &QAbstractItemModel::columnsInserted, this, forget);
  connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
}

void AccessibleTableView::reportFocusedCell(const QModelIndex& index) {
  if (!QAccessible::isActive() || !index.isValid() || !model()) {
    return;
  }
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(childIndex(index.row(), index.column(), model()->columnCount()));
  QAccessible::updateAccessibility(&event);
}

AccessibleTable* AccessibleTableView::accessibleTable() {
  // Made only once something asked for it: without a screen reader there is none to keep.
  return accessibleMade_
             ? dynamic_cast<AccessibleTable*>(QAccessible::queryAccessibleInterface(this))
             : nullptr;
}

void AccessibleTableView::forgetAccessibleCells() {
  AccessibleTable* table = accessibleTable();
  if (!table) {
    return;
  }
  table->forgetCells();
  QTimer::singleShot(0, this, [this] {
    if (AccessibleTable* table = accessibleTable()) {
      table->deleteRetiredCells();
    }
  });
}

AccessibleHeaderView::AccessibleHeaderView(AccessibleTableView* view)
    : QHeaderView(Qt::Horizontal, view), view_(view) {
  setFocusPolicy(Qt::TabFocus);
  connect(this, &QHeaderView::sectionPressed, this, &AccessibleHeaderView::setFocusedSection);
  // The select-all box's new state, once the click's own handlers have set it.
  connect(this, &QHeaderView::sectionClicked, this, [this](int section) {
    if (isCheckBoxHeader(model(), section))
      QTimer::singleShot(0, this, [this, section] { reportCheckState(section); });
  });
}

int AccessibleHeaderView::focusedSection() const {
  return count() == 0 ? -1 : std::clamp(focusedSection_, 0, count() - 1);
}

void AccessibleHeaderView::setFocusedSection(int section) {
  if (section == focusedSection()) {
    return;
  }
  focusedSection_ = section;
  viewport()->update();
  if (hasFocus()) {
    reportFocusedSection();
  }
}

void AccessibleHeaderView::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const int key = event->key();
  const int section = focusedSection();
  if (!plain || section < 0) {
    event->ignore();
    return;
  }
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    // Towards the section drawn on that side.
    const bool forward = (key == Qt::Key_Left) == (layoutDirection() == Qt::RightToLeft);
    const int visual = visualIndex(section) + (forward ? 1 : -1);
    if (visual >= 0 && visual < count()) {
      setFocusedSection(logicalIndex(visual));
    }
  } else if (key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return ||
             key == Qt::Key_Enter) {
    if (sectionsClickable()) {
      emit sectionClicked(section);
    }
  } else {
    event->ignore();
    return;
  }
  event->accept();
}

// Qt tells of the header itself, a nameless pane, after this handler: the section follows it,
// so that it is the last a screen reader hears.
void AccessibleHeaderView::focusInEvent(QFocusEvent* event) {
  QHeaderView::focusInEvent(event);
  viewport()->update();
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) {
      reportFocusedSection();
    }
  });
}

void AccessibleHeaderView::focusOutEvent(QFocusEvent* event) {
  QHeaderView::focusOutEvent(event);
  viewport()->update();
}

// Told as the table's child, where a screen reader finds the headers.
void AccessibleHeaderView::reportFocusedSection() {
  if (!QAccessible::isActive() || focusedSection() < 0 || !model()) {
    return;
  }
  QAccessibleEvent event(view_, QAccessible::Focus);
  event.setChild(childIndex(kHeaderRow, focusedSection(), model()->columnCount()));
  QAccessible::updateAccessibility(&event);
}

void AccessibleHeaderView::reportCheckState(int section) {
  if (!QAccessible::isActive() || !isCheckBoxHeader(model(), section)) {
    return;
  }
  QAccessible::State changed;
  changed.checked = true;
  changed.checkStateMixed = true;
  QAccessibleStateChangeEvent event(view_, changed);
  event.setChild(childIndex(kHeaderRow, section, model()->columnCount()));
  QAccessible::updateAccessibility(&event);
}
