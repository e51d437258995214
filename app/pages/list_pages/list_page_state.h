#pragma once

#include <QString>
#include <memory>
#include <optional>

// The status of a list page; the page rebuilds for loading and loaded only and
// turns every other status into a one-shot effect.
enum class ListPageStatus {
  loading,
  loaded,
  showWarningMessage,
  showDeleteDialog,
  dismissDeleteDialog,
  showCrudDialogForAdd,
  showCrudDialogForEdit,
};

// The state of a list page over records T shown by table source S. Every emitted
// state is a new value, so the page's listener sees two equal statuses in a row.
template <typename T, typename S>
struct ListPageState {
  ListPageStatus status = ListPageStatus::loading;
  QString warningMessage;
  std::shared_ptr<S> source;
  std::shared_ptr<T> itemTapped;

  // A copy with the given status, the given tapped record and warning where they
  // are given, and the same source.
  ListPageState copyWith(ListPageStatus newStatus,
                         std::optional<std::shared_ptr<T>> newItemTapped = std::nullopt,
                         std::optional<QString> newWarningMessage = std::nullopt) const {
    ListPageState copy = *this;
    copy.status = newStatus;
    if (newItemTapped) {
      copy.itemTapped = *newItemTapped;
    }
    if (newWarningMessage) {
      copy.warningMessage = *newWarningMessage;
    }
    return copy;
  }
};
