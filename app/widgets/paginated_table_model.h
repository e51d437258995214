#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "widgets/paginated_table_column.h"
#include "widgets/table_source.h"

// The rows of the page shown, built afresh from the source after every change.
class PaginatedTableModel : public QAbstractTableModel {
 public:
  PaginatedTableModel(const std::vector<TableColumn>& columns, QObject* parent);

  void reload(DataTableSourceBase* source, int first, int count, bool showCheckboxes);

  bool isCheckboxColumn(int column) const { return showCheckboxes_ && column == 0; }
  int columnOffset() const { return showCheckboxes_ ? 1 : 0; }
  DataTableRow* row(int index);

  // Turns the row's check box over, by the mouse or the keyboard alike.
  bool toggle(int rowIndex);
  // What a tap on the row does, by the mouse or the keyboard alike.
  void tap(int rowIndex);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  int alignment(int column) const;

  const std::vector<TableColumn>& columns_;
  std::vector<DataTableRow> rows_;
  bool showCheckboxes_ = false;
  bool allSelected_ = false;
  bool anySelected_ = false;
};
