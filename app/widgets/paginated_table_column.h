#pragma once

#include <QString>
#include <functional>

// How wide a column is beside a medium one.
enum class ColumnWidth { small, medium, large };

inline double columnWidthRatio(ColumnWidth width) {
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

// One column of a list: its header, width class, numeric mark and the sort handler that a
// tap on its header calls with the column index and the direction.
struct TableColumn {
  QString header;
  ColumnWidth width = ColumnWidth::medium;
  bool numeric = false;
  std::function<void(int column, bool ascending)> onSort;
};
