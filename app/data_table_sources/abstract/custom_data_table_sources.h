#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "models/abstract/linked_field.h"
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

// How one column of a register shows a record and what it sorts it by.
template <typename T>
struct SourceColumn {
  std::function<QString(const T&)> cell;
  std::function<SortKey(const T&)> key;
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
    stableMergeSort(items(), [this, column, ascending](const Record& a, const Record& b) {
      return compareSortKeys(getField(*a, column), getField(*b, column), ascending);
    });
    notifyListeners();
  }

  void itemsDeleted(const Items& records) {
    for (const auto& record : records) {
      std::erase_if(items(), [&](const Record& item) { return item->id == record->id; });
    }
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
  static SourceColumn<T> integer(Field field) {
    return {[field](const T& item) {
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
  static SourceColumn<T> id() { return integer(&T::id); }

  // An optional text: as stored, empty when missing; sorts by the stored text.
  template <typename Field>
  static SourceColumn<T> text(Field field) {
    return textOf([field](const T& item) { return item.*field; });
  }

  // A text of a linked record: empty without the record or the field.
  template <typename Link, typename Field>
  static SourceColumn<T> linkedText(Link link, Field field) {
    return textOf(linkedFieldText<T>(link, field));
  }

 private:
  template <typename Get>
  static SourceColumn<T> textOf(Get get) {
    return {[get](const T& item) { return get(item).value_or(QString()); },
            [get](const T& item) -> SortKey {
              const std::optional<QString> value = get(item);
              if (!value) {
                return {};
              }
              return *value;
            }};
  }
};
