#pragma once

#include <QString>
#include <memory>
#include <optional>

// The statuses every editor shares. An editor that needs more declares its own enumeration
// with these seven values among its own.
enum class CrudStatus {
  initItemData,  // build the form again from the state
  showSuccessMessage,
  showWarningMessage,
  dismissDeleteDialog,
  itemAdded,
  itemEdited,
  itemDeleted,
};

// The state of an editor over records T. States have no equality: every emitted state
// reaches the listener, also when its values repeat.
template <class T, class StatusType = CrudStatus>
struct CrudState {
  using Status = StatusType;
  using Item = std::shared_ptr<T>;

  // What a copy changes; whatever is left out keeps its value, but the warning, which
  // is "" in every copy that does not name one.
  struct Changes {
    std::optional<bool> editMode = {};
    std::optional<bool> enable = {};
    Item item = {};
    std::optional<QString> successMessage = {};
    std::optional<QString> warningMessage = {};
  };

  Status status = Status::initItemData;
  Item item;
  bool enable = true;
  bool editMode = false;
  QString warningMessage;
  QString successMessage;

  CrudState copyWith(Status newStatus, Changes changes = {}) const {
    CrudState next = *this;
    next.status = newStatus;
    if (changes.editMode)
      next.editMode = *changes.editMode;
    if (changes.enable)
      next.enable = *changes.enable;
    if (changes.item)
      next.item = std::move(changes.item);
    if (changes.successMessage)
      next.successMessage = *changes.successMessage;
    next.warningMessage = changes.warningMessage.value_or(QString());
    return next;
  }
};
