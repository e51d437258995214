#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "models/abstract/linked_field.h"
#include "r.h"
#include "widgets/paginated_table_column.h"
#include "widgets/table_source.h"

// The value a column sorts by: nothing, an integer or a text.
using SortKey = std::variant<std::monostate, qint64, QString>;

// The sort key as text: an integer in decimal, nothing as "null".
QString sortKeyText(const SortKey& key);

// The place of the text's first character in the Persian alphabet text, or -1.
int persianAlphabetPosition(const QString& text);

// The list comparison: two Persian texts (PersianText::isPersian) by the place of their first
// letter, everything else by natural order (nothing before integers before texts). Negative when a
// goes first, positive when b goes first.
int compareSortKeys(const SortKey& a, const SortKey& b, bool ascending);

// A sort key with what compareSortKeys asks of it, worked out once per row and
// sort rather than at every comparison.
struct PreparedSortKey {
  SortKey key;
  bool persian = false;
  int alphabetPosition = -1;
};

PreparedSortKey prepareSortKey(SortKey key);
// The same result as compareSortKeys on the keys the two were prepared from.
int comparePreparedSortKeys(const PreparedSortKey& a, const PreparedSortKey& b, bool ascending);

// A stable merge sort that stays within the list for any comparison, also one
// that is not a strict weak order (the Persian rule calls different texts equal
// and mixes orders). cmp(a, b) > 0 means b goes before a.
template <typename V, typename Compare>
void stableMergeSort(std::vector<V>& items, Compare cmp) {
  const std::size_t n = items.size();
  if (n < 2) {
    return;
  }
  std::vector<V> buffer(n);
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, n);
      const std::size_t hi = std::min(lo + 2 * width, n);
      std::size_t left = lo;
      std::size_t right = mid;
      std::size_t out = lo;
      while (left < mid && right < hi) {
        if (cmp(items[left], items[right]) > 0) {
          buffer[out++] = items[right++];
        } else {
          buffer[out++] = items[left++];
        }
      }
      while (left < mid) {
        buffer[out++] = items[left++];
      }
      while (right < hi) {
        buffer[out++] = items[right++];
      }
    }
    items.swap(buffer);
  }
}

// Removes from `items` every record with the id of one of `records`. The ids are read before
// anything moves, so `records` may be, or share elements with, `items` itself.
template <typename T>
void eraseRecordsById(std::vector<std::shared_ptr<T>>& items,
                      const std::vector<std::shared_ptr<T>>& records) {
  std::vector<decltype(T::id)> ids;
  ids.reserve(records.size());
  for (const auto& record : records) {
    ids.push_back(record->id);
  }
  std::erase_if(items, [&ids](const std::shared_ptr<T>& item) {
    return std::find(ids.begin(), ids.end(), item->id) != ids.end();
  });
}

// A column's header and width class.
struct ColumnHead {
  ColumnHead(QString header, ColumnWidth width = ColumnWidth::medium)
      : header(std::move(header)), width(width) {}

  QString header;
  ColumnWidth width;
};

// One column of a register's list, declared once: its header and width class, how it shows a
// record and what it sorts it by.
template <typename T>
struct SourceColumn {
  ColumnHead head;
  std::function<QString(const T&)> cell;
  std::function<SortKey(const T&)> key;
  bool numeric = false;
};

// The records shown by one list, their selection and their order. The record
// list is shared with the list's state holder: sorting and removals work on it
// in place. Selection lives in each record's `selected`.
template <typename T>
class CustomDataTableSource : public DataTableSourceBase {
 public:
  using Record = std::shared_ptr<T>;
  using Items = std::vector<Record>;
  using ItemTap = std::function<void(const Record&)>;

  CustomDataTableSource(std::shared_ptr<Items> items, ItemTap onItemTap,
                        std::vector<SourceColumn<T>> columns)
      : items_(items ? std::move(items) : std::make_shared<Items>()),
        onItemTap_(std::move(onItemTap)),
        columns_(std::move(columns)) {}

  Items& items() const { return *items_; }
  const std::shared_ptr<Items>& sharedItems() const { return items_; }

  SortKey getField(const T& item, int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) {
      return {};
    }
    return columns_[column].key(item);
  }

  DataTableRow getRow(int index) override {
    const T& item = *items()[index];
    DataTableRow row;
    row.key = index;
    row.selected = item.selected;
    for (const auto& column : columns_) {
      row.cells << column.cell(item);
    }
    row.onSelectChanged = [this, index](std::optional<bool> value) {
      onSelectChanged(value, index);
    };
    row.onTap = [this, index] { onItemTapAt(index); };
    return row;
  }

  int rowCount() const override { return static_cast<int>(items().size()); }

  int selectedRowCount() const override {
    int count = 0;
    for (const auto& item : items()) {
      count += item->selected ? 1 : 0;
    }
    return count;
  }

  int columnCount() const override { return static_cast<int>(columns_.size()); }

  bool anySelected() const { return selectedRowCount() > 0; }

  // The selected records in display order.
  Items selectedItems() const {
    Items selected;
    for (const auto& item : items()) {
      if (item->selected) {
        selected.push_back(item);
      }
    }
    return selected;
  }

  void anItemEdited(const Record& record) {
    for (auto& item : items()) {
      if (item->id == record->id) {
        item = record;
      }
    }
    if (sortColumnIndex_) {
      onSort(*sortColumnIndex_, sortAscending_.value_or(true));
    } else {
      notifyListeners();
    }
  }

  void onSort(int column, bool ascending) override {
    sortColumnIndex_ = column;
    sortAscending_ = ascending;
    Items& list = items();
    std::vector<PreparedSortKey> keys;
    keys.reserve(list.size());
    for (const auto& item : list) {
      keys.push_back(prepareSortKey(getField(*item, column)));
    }
    // Sorted as positions into the list, so that nothing but indices moves.
    std::vector<std::size_t> order(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      order[i] = i;
    }
    stableMergeSort(order, [&keys, ascending](std::size_t a, std::size_t b) {
      return comparePreparedSortKeys(keys[a], keys[b], ascending);
    });
    Items sorted;
    sorted.reserve(list.size());
    for (std::size_t i : order) {
      sorted.push_back(std::move(list[i]));
    }
    list.swap(sorted);
    notifyListeners();
  }

  // The records may be, or share elements with, items() itself.
  void itemsDeleted(const Items& records) {
    eraseRecordsById(items(), records);
    notifyListeners();
  }

  void onSelectAll(std::optional<bool>) override {
    const bool select = !anySelected();
    for (auto& item : items()) {
      item->selected = select;
    }
    notifyListeners();
  }

  void onSelectItemsTap(bool flag) override {
    selectMode_ = flag;
    if (!flag) {
      for (auto& item : items()) {
        item->selected = false;
      }
      notifyListeners();
    }
  }

 private:
  void onItemTapAt(int index) const {
    if (!selectMode_ && onItemTap_) {
      onItemTap_(items()[index]);
    }
  }

  void onSelectChanged(std::optional<bool> value, int index) {
    if (!selectMode_) {
      return;
    }
    items()[index]->selected = value.value_or(false);
    notifyListeners();
  }

  std::shared_ptr<Items> items_;
  ItemTap onItemTap_;
  std::vector<SourceColumn<T>> columns_;
};

// Column builders for the cell rules of the registers, over record kind T. The fields may
// be members of T or of its base (the id).
template <typename T>
struct Columns {
  // An optional integer: its decimal text, "null" when missing; sorts by value.
  template <typename Field>
  static SourceColumn<T> integer(ColumnHead head, Field field) {
    return {std::move(head),
            [field](const T& item) {
              const auto& value = item.*field;
              return value ? QString::number(*value) : QStringLiteral("null");
            },
            [field](const T& item) -> SortKey {
              const auto& value = item.*field;
              if (!value) {
                return {};
              }
              return static_cast<qint64>(*value);
            }};
  }

  // The record's id, the first column of every register.
  static SourceColumn<T> id() {
    SourceColumn<T> column = integer({R::strings().id, ColumnWidth::small}, &T::id);
    column.numeric = true;
    return column;
  }

  // An optional text: as stored, empty when missing; sorts by the stored text.
  template <typename Field>
  static SourceColumn<T> text(ColumnHead head, Field field) {
    return textOf(std::move(head), [field](const T& item) { return item.*field; });
  }

  // A text of a linked record: empty without the record or the field.
  template <typename Link, typename Field>
  static SourceColumn<T> linkedText(ColumnHead head, Link link, Field field) {
    return textOf(std::move(head), linkedFieldText<T>(link, field));
  }

 private:
  template <typename Get>
  static SourceColumn<T> textOf(ColumnHead head, Get get) {
    return {std::move(head), [get](const T& item) { return get(item).value_or(QString()); },
            [get](const T& item) -> SortKey {
              const std::optional<QString> value = get(item);
              if (!value) {
                return {};
              }
              return *value;
            }};
  }
};
