#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <type_traits>

// The statuses every editor shares. An editor that needs more declares its own enumeration
// with these seven values among its own.
enum class CrudStatus {
  initItemData,  // bring the form in line with the state
  showSuccessMessage,
  showWarningMessage,
  dismissDeleteDialog,
  itemAdded,
  itemEdited,
  itemDeleted,
};

// The state of an editor over records T. States have no equality: every emitted state
// reaches the listener, also when its values repeat.
//
// An editor with state of its own derives from it, naming itself as `Self`, adds its
// fields and gives its `copyWith` the extra named values. Every copy, the frame's included,
// starts from the whole current state, so the own fields are kept unless given, and a
// shared list (loaded records) goes on as the same object:
//
//   struct LevelCrudState : CrudState<Level, LevelCrudState> {
//     std::optional<QString> priceLabelText;
//     LevelCrudState copyWith(Status status, Changes changes = {},
//                             std::optional<QString> priceLabelText = {}) const {
//       LevelCrudState next = CrudState::copyWith(status, std::move(changes));
//       if (priceLabelText)
//         next.priceLabelText = std::move(priceLabelText);
//       return next;
//     }
//   };
template <class T, class Self = void, class StatusType = CrudStatus>
struct CrudState {
  using Status = StatusType;
  using Record = T;
  using Item = std::shared_ptr<T>;
  using Derived = std::conditional_t<std::is_void_v<Self>, CrudState, Self>;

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

  Derived copyWith(Status newStatus, Changes changes = {}) const {
    Derived next = static_cast<const Derived&>(*this);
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
