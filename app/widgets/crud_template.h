#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/permissions.h"
#include "widgets/info_dialog.h"

class QHBoxLayout;
class QScrollArea;

// The frame of every editor: "بازگشت" at the top, the editor's form, and under it the
// buttons of the current mode that the register's rights allow. It holds no data: every
// action goes back to the editor. "حذف" asks first through the confirmation dialog.
//
// The panel is only as tall as its content; when that is taller than the space, the frame
// scrolls (wheel, its thin bar, and whatever takes the focus inside it is brought into
// view; after the release when a click gave it the focus, so the click lands). Tab goes "بازگشت",
// the form in its own order, the buttons, then the window. A new record's editor opens in its first
// field; "ویرایش" puts the focus in the first field that it made editable.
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
  QScrollArea* scrollArea() const { return scroll_; }

  // Puts Tab in the frame's order again; the editor calls it when its form has changed.
  void updateTabOrder();

  // Closes the delete confirmation that this frame opened, when it is still open; never
  // anything else.
  void dismissDeleteDialog();
  NormalDialogRoute* deleteDialog() const { return deleteDialog_; }

 private:
  void buildButtons();
  void onDeleteTap();
  bool granted(Permissions right) const;
  void revealFocusLater();
  void revealFocus();

  bool addMode_;
  QWidget* form_;
  bool editMode_;
  Action onAddTap_;
  Action onConfirmDeleteDialogTap_;
  Action onEditTap_;
  Action onSaveTap_;
  PermissionsMapPtr permission_;
  bool showDeleteButton_;
  QScrollArea* scroll_;
  QWidget* content_;
  QWidget* back_ = nullptr;
  QHBoxLayout* buttonsRow_;
  QList<QWidget*> buttons_;
  bool revealPending_ = false;
  QPointer<NormalDialogRoute> deleteDialog_;
};
