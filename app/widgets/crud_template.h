#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/permissions.h"
#include "widgets/info_dialog.h"

class QHBoxLayout;

// The frame of every editor: "بازگشت" at the top, the editor's form, and under it the
// buttons of the current mode that the register's rights allow. It holds no data: every
// action goes back to the editor. "حذف" asks first through the confirmation dialog.
class CrudTemplate : public QWidget {
  Q_OBJECT

 public:
  using Action = std::function<void()>;

  // `form` is taken over. `showDeleteButton` none counts as true.
  CrudTemplate(bool addMode, QWidget* form, bool editMode, Action onAddTap,
               Action onConfirmDeleteDialogTap, Action onEditTap, Action onSaveTap,
               PermissionsMapPtr permission, std::optional<bool> showDeleteButton = std::nullopt,
               QWidget* parent = nullptr);

  // Shows the buttons of the other mode (view to edit).
  void setEditMode(bool editMode);
  bool editMode() const { return editMode_; }
  QWidget* form() const { return form_; }

  // Closes the delete confirmation that this frame opened, when it is still open; never
  // anything else.
  void dismissDeleteDialog();
  NormalDialogRoute* deleteDialog() const { return deleteDialog_; }

 private:
  void buildButtons();
  void onDeleteTap();
  bool granted(Permissions right) const;

  bool addMode_;
  QWidget* form_;
  bool editMode_;
  Action onAddTap_;
  Action onConfirmDeleteDialogTap_;
  Action onEditTap_;
  Action onSaveTap_;
  PermissionsMapPtr permission_;
  bool showDeleteButton_;
  QHBoxLayout* buttonsRow_;
  QPointer<NormalDialogRoute> deleteDialog_;
};
