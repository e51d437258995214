#include "widgets/crud_template.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/navigator.h"
#include "r.h"
#include "theme.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/info_dialog.h"
#include "widgets/material_icons.h"

namespace {

constexpr int kPanelMargin = 8;
constexpr int kFormPadding = 40;

QWidget* makeBackButton(QWidget* parent, std::function<void()> onTap) {
  auto* back = new QPushButton(R::strings().back, parent);
  back->setObjectName("crudBack");
  back->setAccessibleName(R::strings().back);
  back->setFlat(true);
  back->setCursor(Qt::PointingHandCursor);
  back->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; %1 }")
                          .arg(Theme::headlineSmall().withColor(Theme::primary).css()));
  QObject::connect(back, &QPushButton::clicked, parent, std::move(onTap));
  return back;
}

CustomElevatedIconButton* makeButton(QWidget* parent, const char* name, std::optional<QColor> color,
                                     MaterialIcon icon, const QString& label,
                                     std::function<void()> onPressed) {
  auto* button = new CustomElevatedIconButton(color, materialIcon(icon, Qt::white), label,
                                              std::move(onPressed), parent);
  button->setObjectName(name);
  button->setAccessibleName(label);
  return button;
}

void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    // Later: the button being pressed may be the one that asked for the rebuild.
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

}  // namespace

CrudTemplate::CrudTemplate(bool addMode, QWidget* form, bool editMode, Action onAddTap,
                           Action onConfirmDeleteDialogTap, Action onEditTap, Action onSaveTap,
                           PermissionsMapPtr permission, std::optional<bool> showDeleteButton,
                           QWidget* parent)
    : QWidget(parent),
      addMode_(addMode),
      form_(form),
      editMode_(editMode),
      onAddTap_(std::move(onAddTap)),
      onConfirmDeleteDialogTap_(std::move(onConfirmDeleteDialogTap)),
      onEditTap_(std::move(onEditTap)),
      onSaveTap_(std::move(onSaveTap)),
      permission_(std::move(permission)),
      showDeleteButton_(showDeleteButton.value_or(true)),
      buttonsRow_(new QHBoxLayout) {
  setObjectName("crudTemplate");
  setLayoutDirection(Qt::RightToLeft);

  auto* panel = new QFrame(this);
  panel->setObjectName("crudPanel");
  panel->setStyleSheet(
      QStringLiteral("#crudPanel { background: %1; border: 1px solid %2; border-radius: 15px; }")
          .arg(Theme::background.name(), Theme::primary.name()));

  auto* backRow = new QHBoxLayout;
  backRow->setContentsMargins(8, 8, 8, 8);
  backRow->addStretch(1);
  backRow->addWidget(makeBackButton(this, [this] {
    if (Navigator* navigator = Navigator::of(this))
      navigator->pop();
  }));

  auto* formBox = new QHBoxLayout;
  formBox->setContentsMargins(kFormPadding, 0, kFormPadding, 0);
  form_->setParent(panel);
  formBox->addWidget(form_);

  buttonsRow_->setContentsMargins(0, 0, 0, 0);
  buttonsRow_->setSpacing(0);

  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(backRow);
  column->addSpacing(10);
  column->addLayout(formBox);
  column->addSpacing(40);
  column->addLayout(buttonsRow_);
  column->addSpacing(15);

  // Only as tall as its content.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
  outer->addWidget(panel);
  outer->addStretch(1);

  buildButtons();
}

void CrudTemplate::setEditMode(bool editMode) {
  if (editMode == editMode_)
    return;
  editMode_ = editMode;
  buildButtons();
}

bool CrudTemplate::granted(Permissions right) const {
  return permission_ && (*permission_)[right];
}

// At the end of the line (the left in right to left): in add mode the add button; else
// the delete button first, then save (edit mode) or edit (view mode).
void CrudTemplate::buildButtons() {
  clearLayout(buttonsRow_);
  buttonsRow_->addStretch(1);
  if (addMode_) {
    if (granted(Permissions::create)) {
      buttonsRow_->addWidget(makeButton(this, "crudAdd", std::nullopt, MaterialIcon::add,
                                        R::strings().add, [this] { onAddTap_(); }));
      buttonsRow_->addSpacing(20);
    }
    return;
  }
  if (granted(Permissions::deleteRecords) && showDeleteButton_) {
    buttonsRow_->addWidget(makeButton(this, "crudDelete", Theme::error, MaterialIcon::deleteIcon,
                                      R::strings().deleteText, [this] { onDeleteTap(); }));
    buttonsRow_->addSpacing(10);
  }
  if (!granted(Permissions::update))
    return;
  if (editMode_) {
    buttonsRow_->addWidget(makeButton(this, "crudSave", std::nullopt, MaterialIcon::save,
                                      R::strings().submit, [this] { onSaveTap_(); }));
  } else {
    buttonsRow_->addWidget(makeButton(this, "crudEdit", std::nullopt, MaterialIcon::edit,
                                      R::strings().edit, [this] { onEditTap_(); }));
  }
  buttonsRow_->addSpacing(10);
}

void CrudTemplate::onDeleteTap() {
  if (deleteDialog_)
    return;
  QPointer<CrudTemplate> self(this);
  auto* dialog = new InfoDialog(
      [self] {
        if (self)
          self->onConfirmDeleteDialogTap_();
      },
      R::strings().deleteQuestion, R::animations().remove);
  deleteDialog_ = showNormalDialog(dialog, this);
}

void CrudTemplate::dismissDeleteDialog() {
  if (deleteDialog_)
    deleteDialog_->dismiss();
}
