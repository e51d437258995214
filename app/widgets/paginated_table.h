#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/paginated_table_column.h"
#include "widgets/table_source.h"

class QComboBox;
class QLabel;
class QTableView;
class QToolButton;
class PaginatedTableHeader;
class PaginatedTableModel;
class PaginatedTableView;

// The colours and fonts a table draws with: its heading row, a hovered or pressed row, its
// lines and the mark of the current row while the table has the focus.
struct TableLook {
  QColor heading;
  QColor hoveredRow;
  QColor lines;
  QColor currentRow;
  QFont headingFont;
  QColor headingText;
  QFont bodyFont;
  QColor bodyText;
};

// A table over a table source that shows one page of rows at a time, with a footer for the
// rows per page (10, 20, 50, 100), the range shown, and previous and next page buttons.
// While the check-box column shows, its header is the select-all box.
// The heading row is one stop of the Tab chain, and the rows are the next: in the heading row
// Left and Right move between the headings, Space and Return press the one focused as a click
// does. In the rows the arrow keys, Page Up, Page Down, Home and End move the current row
// within the page shown; Enter, and Space outside the check-box column, tap it; Space with the
// check-box column turns its box over. A page button that turns disabled while it has the
// focus hands it to the other, or to the rows.
class PaginatedTable : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinimumWidth = 600;
  static constexpr int kDataRowHeight = 48;
  static constexpr int kHeadingRowHeight = 56;
  static constexpr int kHorizontalMargin = 12;
  static constexpr int kColumnSpacing = 12;
  static constexpr int kCheckBoxSize = 18;
  static constexpr int kCheckBoxColumnWidth =
      kHorizontalMargin + kCheckBoxSize + kColumnSpacing / 2;
  static constexpr int kSortArrowSize = 12;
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
  void setLook(const TableLook& look);
  const TableLook& look() const { return look_; }

  int firstRowIndex() const { return firstRowIndex_; }
  int rowsPerPage() const { return rowsPerPage_; }
  void setRowsPerPage(int rowsPerPage);
  void nextPage();
  void previousPage();

  QTableView* view() const;
  QString rangeText() const;

  // Gives the focus to `control`, one of the table's own, or where that is disabled to its
  // neighbour: the other page button, else the rows.
  void focusControl(QWidget* control);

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
  void setPageButtonsEnabled(bool previous, bool next);
  // Where the focus meant for `control` goes with the page buttons enabled as given.
  QWidget* focusStandIn(QWidget* control, bool previous, bool next) const;
  void reload(bool showCheckboxes);
  void fitColumnWidths();

  std::vector<TableColumn> columns_;
  QPointer<DataTableSourceBase> source_;
  QMetaObject::Connection sourceConnection_;
  std::function<void(std::optional<bool>)> onSelectAll_;
  std::optional<int> sortColumn_;
  bool sortAscending_ = true;
  int firstRowIndex_ = 0;
  int rowsPerPage_ = 10;
  TableLook look_;

  PaginatedTableModel* model_;
  PaginatedTableView* view_;
  // The view's viewport, watched for its width; compared by address, so that no event asks
  // the view while it is being destroyed.
  QWidget* viewport_;
  // Made before the footer, so that it comes before it in the Tab chain.
  PaginatedTableHeader* header_;
  QComboBox* rowsPerPageBox_;
  QLabel* rangeLabel_;
  QToolButton* previousButton_;
  QToolButton* nextButton_;
};
