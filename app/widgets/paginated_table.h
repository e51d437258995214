#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/table_source.h"

class QComboBox;
class QLabel;
class QTableView;
class QToolButton;
class PaginatedTableModel;

// How wide a column is beside a medium one.
enum class ColumnWidth { small, medium, large };

double columnWidthRatio(ColumnWidth width);

// One column of a list: its header, width class, numeric mark and the sort handler that a
// tap on its header calls with the column index and the direction.
struct TableColumn {
  QString header;
  ColumnWidth width = ColumnWidth::medium;
  bool numeric = false;
  std::function<void(int column, bool ascending)> onSort;
};

// A table over a table source that shows one page of rows at a time, with a footer for the
// rows per page (10, 20, 50, 100), the range shown, and previous and next page buttons.
// While the check-box column shows, its header is the select-all box.
class PaginatedTable : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinimumWidth = 600;
  static constexpr int kDataRowHeight = 48;
  static constexpr int kHeadingRowHeight = 56;
  static constexpr int kCheckBoxColumnWidth = 48;
  static const std::vector<int>& rowsPerPageChoices();

  PaginatedTable(std::vector<TableColumn> columns, DataTableSourceBase* source,
                 QWidget* parent = nullptr);
  ~PaginatedTable() override;

  void setSource(DataTableSourceBase* source);
  DataTableSourceBase* source() const { return source_; }

  void setSortIndicator(std::optional<int> column, bool ascending);
  void setShowCheckboxColumn(bool show);
  bool showsCheckboxColumn() const;
  void setOnSelectAll(std::function<void(std::optional<bool>)> onSelectAll);

  int firstRowIndex() const { return firstRowIndex_; }
  int rowsPerPage() const { return rowsPerPage_; }
  void setRowsPerPage(int rowsPerPage);
  void nextPage();
  void previousPage();

  QTableView* view() const { return view_; }
  QString rangeText() const;

 signals:
  void pageChanged(int firstRowIndex);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onSourceChanged();
  void onHeaderClicked(int section);
  void onCellClicked(const QModelIndex& index);
  void setFirstRowIndex(int index);
  void clampFirstRow();
  void refresh();
  void fitColumnWidths();

  std::vector<TableColumn> columns_;
  QPointer<DataTableSourceBase> source_;
  QMetaObject::Connection sourceConnection_;
  std::function<void(std::optional<bool>)> onSelectAll_;
  std::optional<int> sortColumn_;
  bool sortAscending_ = true;
  int firstRowIndex_ = 0;
  int rowsPerPage_ = 10;

  PaginatedTableModel* model_;
  QTableView* view_;
  QComboBox* rowsPerPageBox_;
  QLabel* rangeLabel_;
  QToolButton* previousButton_;
  QToolButton* nextButton_;
};
