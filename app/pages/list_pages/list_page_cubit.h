#pragma once

#include <QDebug>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "core/validators.h"
#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "models/abstract/linked_field.h"
#include "models/permissions.h"
#include "pages/list_pages/list_page_state.h"
#include "platform/cubit.h"
#include "r.h"

// How a register's search finds a record: the id by its decimal text, then
// fields that must equal the query, then fields that must contain it. A field
// gives its text, or nothing when it (or its linked record) is missing.
template <typename T>
struct ListSearch {
  using FieldText = std::function<std::optional<QString>(const T&)>;
  std::vector<FieldText> exact;
  std::vector<FieldText> contained;

  bool matches(const T& item, const QString& query) const {
    if (item.id && QString::number(*item.id) == query) {
      return true;
    }
    for (const auto& field : exact) {
      if (const auto text = field(item); text && *text == query) {
        return true;
      }
    }
    for (const auto& field : contained) {
      if (const auto text = field(item); text && text->contains(query, Qt::CaseSensitive)) {
        return true;
      }
    }
    return false;
  }
};

// Field readers for ListSearch.
template <typename T>
struct SearchFields {
  template <typename Field>
  static typename ListSearch<T>::FieldText text(Field field) {
    return [field](const T& item) { return item.*field; };
  }

  // Several text fields, each as stored.
  template <typename Field>
  static std::vector<typename ListSearch<T>::FieldText> texts(std::initializer_list<Field> fields) {
    std::vector<typename ListSearch<T>::FieldText> readers;
    for (Field field : fields) {
      readers.push_back(text(field));
    }
    return readers;
  }

  template <typename Field>
  static typename ListSearch<T>::FieldText integer(Field field) {
    return [field](const T& item) -> std::optional<QString> {
      const auto& value = item.*field;
      if (!value) {
        return std::nullopt;
      }
      return QString::number(*value);
    };
  }

  // The text form: a missing text reads "null".
  template <typename Field>
  static typename ListSearch<T>::FieldText textForm(Field field) {
    return [field](const T& item) -> std::optional<QString> {
      return (item.*field).value_or(QStringLiteral("null"));
    };
  }

  template <typename Link, typename Field>
  static typename ListSearch<T>::FieldText linkedText(Link link, Field field) {
    return linkedFieldText<T>(link, field);
  }
};

inline bool isGranted(const PermissionsMapPtr& permission, Permissions right) {
  return permission && (*permission)[right];
}

// The state holder of a list page over records T in table source S: opening a
// row, deleting the selected rows, taking an editor's result, search, and
// forwarding sort and select mode to the source. A register supplies its load,
// deletion, search and rights; each action checks its right where it runs.
template <typename T, typename S>
class ListPageCubit : public Cubit<ListPageState<T, S>> {
 public:
  using State = ListPageState<T, S>;
  using Record = std::shared_ptr<T>;
  using Items = std::vector<Record>;
  using Cubit<State>::state;
  using Cubit<State>::emitState;

  ListPageCubit() : Cubit<State>(State{}) {}

  // Every record of the last load, newest first; shared with the source made by
  // that load, so sorting and removals there change this very list.
  const std::shared_ptr<Items>& itemsInDatabase() const { return itemsInDatabase_; }

  // The signed-in administrator's rights on the register.
  virtual PermissionsMapPtr permission() const = 0;

  // Loads (or reloads) the register. A failed load shows what was loaded before
  // with a warning instead of a page that never leaves its loading view. The name keeps its
  // established spelling ("Sate"), which the other register pieces call it by.
  void onInitSate() {
    emitState(state().copyWith(ListPageStatus::loading));
    bool failed = false;
    try {
      *itemsInDatabase_ = loadAll();
    } catch (const std::exception& error) {
      qWarning().noquote() << "list load failed:" << error.what();
      failed = true;
    }
    showSource(makeSource(itemsInDatabase_));
    if (failed) {
      warn(R::strings().somethingWentWrong);
    }
  }

  // The records of itemsInDatabase that match the trimmed query, in order.
  Items searchList(const QString& query) const {
    const QString trimmed = Validators::trimBlanks(query);
    Items found;
    for (const auto& item : *itemsInDatabase_) {
      if (search().matches(*item, trimmed)) {
        found.push_back(item);
      }
    }
    return found;
  }

  void onSearchTap(const QString& text) {
    if (Validators::isBlank(text)) {
      onInitSate();
      return;
    }
    showSource(makeSource(std::make_shared<Items>(searchList(text))));
  }

  void onItemTap(const Record& record) {
    if (!isGranted(permission(), Permissions::read)) {
      return;
    }
    emitState(state().copyWith(ListPageStatus::showCrudDialogForEdit, record));
  }

  void onAddTap() {
    if (!isGranted(permission(), Permissions::create)) {
      return;
    }
    emitState(state().copyWith(ListPageStatus::showCrudDialogForAdd));
  }

  void onDeleteTap() {
    const auto& source = state().source;
    if (!source || !isGranted(permission(), Permissions::deleteRecords)) {
      return;
    }
    if (source->anySelected()) {
      emitState(state().copyWith(ListPageStatus::showDeleteDialog));
    } else {
      emitState(state().copyWith(ListPageStatus::showWarningMessage, std::nullopt,
                                 R::strings().nothingSelected));
    }
  }

  // Deletes the selected rows of the source shown, one after another. A failed
  // deletion stops there: the records deleted before it stay deleted, and the
  // page comes back loaded with a warning.
  void onConfirmDeleteDialogTap() {
    const auto source = state().source;
    if (!source || !isGranted(permission(), Permissions::deleteRecords)) {
      return;
    }
    emitState(state().copyWith(ListPageStatus::dismissDeleteDialog));
    emitState(state().copyWith(ListPageStatus::loading));
    const Items selected = source->selectedItems();
    Items deleted;
    bool failed = false;
    for (const auto& record : selected) {
      try {
        deleteRecord(record);
      } catch (const std::exception& error) {
        qWarning().noquote() << "list deletion failed:" << error.what();
        failed = true;
        break;
      }
      deleted.push_back(record);
    }
    eraseRecordsById(*itemsInDatabase_, deleted);
    source->itemsDeleted(deleted);
    emitState(state().copyWith(ListPageStatus::loaded));
    if (failed) {
      warn(R::strings().somethingWentWrong);
    }
  }

  void onSelectItemsTap(bool flag) {
    if (flag && !isGranted(permission(), Permissions::deleteRecords)) {
      return;
    }
    if (state().source) {
      state().source->onSelectItemsTap(flag);
    }
  }

  void onSort(int column, bool ascending) {
    if (state().source) {
      state().source->onSort(column, ascending);
    }
  }

  void anItemEdited(const Record& record) {
    for (auto& item : *itemsInDatabase_) {
      if (item->id == record->id) {
        item = record;
      }
    }
    if (state().source) {
      state().source->anItemEdited(record);
    }
  }

  // By value: a caller's reference may name an element of the very lists it is removed from.
  void anItemDeleted(Record record) {
    const Items deleted{std::move(record)};
    eraseRecordsById(*itemsInDatabase_, deleted);
    if (state().source) {
      state().source->itemsDeleted(deleted);
    }
  }

 protected:
  // The register's records, newest first; throws when the store fails.
  virtual Items loadAll() = 0;
  // Deletes one stored record; throws when the store fails.
  virtual void deleteRecord(const Record& record) = 0;
  virtual const ListSearch<T>& search() const = 0;

 private:
  std::shared_ptr<S> makeSource(std::shared_ptr<Items> items) {
    return std::make_shared<S>(std::move(items),
                               [this](const Record& record) { onItemTap(record); });
  }

  void showSource(std::shared_ptr<S> source) {
    State next = state().copyWith(ListPageStatus::loaded);
    next.source = std::move(source);
    emitState(std::move(next));
  }

  void warn(const QString& message) {
    emitState(state().copyWith(ListPageStatus::showWarningMessage, std::nullopt, message));
  }

  std::shared_ptr<Items> itemsInDatabase_ = std::make_shared<Items>();
};
