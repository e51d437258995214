#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// One row of the paginated table, built afresh on every request.
struct DataTableRow {
  int key = 0;
  bool selected = false;
  QStringList cells;
  std::function<void(std::optional<bool>)> onSelectChanged;
  std::function<void()> onTap;
};

// What the paginated table sees of a table source; it listens to changed().
class DataTableSourceBase : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  bool selectMode() const { return selectMode_; }
  std::optional<int> sortColumnIndex() const { return sortColumnIndex_; }
  std::optional<bool> sortAscending() const { return sortAscending_; }

  // The row handlers change the source, so asking for a row is not const.
  virtual DataTableRow getRow(int index) = 0;
  virtual int rowCount() const = 0;
  virtual int selectedRowCount() const = 0;
  virtual int columnCount() const = 0;

  virtual void onSort(int column, bool ascending) = 0;
  virtual void onSelectAll(std::optional<bool> value) = 0;
  virtual void onSelectItemsTap(bool flag) = 0;

 signals:
  void changed();

 protected:
  void notifyListeners() { emit changed(); }

  bool selectMode_ = false;
  std::optional<int> sortColumnIndex_;
  std::optional<bool> sortAscending_;
};
