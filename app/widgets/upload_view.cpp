/*
 * Builds an attachment row from the stored file name, the rights and the add/edit mode, and later
 * switches it between acting and idle. The constructor makes a row of icon buttons, hands that row
 * to a read-only one-line field as its suffix, and places the open and upload buttons below. Each
 * control exists only if its right allows it, and the other accessors return null for it.
 * setEnable toggles the icons and arms or disarms the upload button; the open button is left
 * alone.
 */
#include "widgets/upload_view.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "r.h"
#include "theme.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/focus_ring.h"
#include "widgets/material_icons.h"
#include "widgets/text_field_normal.h"

UploadView::UploadView(bool addMode, bool enable, std::optional<QString> storedFileName,
                       FieldValidator validator, Handlers handlers, Rights rights,
                       TextController* controller, QWidget* parent)
    : QWidget(parent), enable_(enable) {
  setObjectName("uploadView");
  // The delete, open-folder and open-file controls all need a stored file; with none, only the
  // upload button can appear.
  const bool hasFile = storedFileName.has_value();

  // Made without a parent, because the field takes it over as its suffix icon.
  auto* icons = new QWidget;
  icons->setObjectName("uploadView.icons");
  auto* iconRow = new QHBoxLayout(icons);
  iconRow->setContentsMargins(0, 0, 0, 0);
  iconRow->setSpacing(2);
  if (hasFile && rights.deleteRight) {
    deleteFile_ = iconButton(materialIcon(MaterialIcon::clear, Theme::error),
                             R::strings().deleteFile, handlers.onDeleteFileTap, enable);
    iconRow->addWidget(deleteFile_);
  }
  if (hasFile && rights.read) {
    openFolder_ = iconButton(materialIcon(MaterialIcon::folderMove, Theme::primary),
                             R::strings().openFolder, handlers.onOpenFileDirectoryTap, enable);
    iconRow->addWidget(openFolder_);
  }

  // The field writes `storedFileName` (or "") into the controller once, here. Being read-only, it
  // changes afterwards only when the page sets the controller.
  field_ = new TextFieldNormal(controller, R::strings().chooseFile,
                               {.initialValue = storedFileName,
                                .maxLines = 1,
                                .readOnly = true,
                                .suffixIcon = icons,
                                .validator = std::move(validator)});

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  if (hasFile && rights.read) {
    // Opening works in view mode too.
    openFile_ = new CustomElevatedIconButton(Theme::primary,
                                             materialIcon(MaterialIcon::openInNew, Qt::white),
                                             R::strings().openFile, handlers.onOpenFileTap);
    buttons->addWidget(openFile_);
    buttons->addSpacing(15);
  }
  // Add mode needs the create right; edit mode needs the update right.
  if (addMode ? rights.create : rights.update) {
    // Made with no handler; the real tap is kept in `onUploadFileTap_`, and setEnable installs it
    // or an empty one.
    uploadFile_ = new CustomElevatedIconButton(Theme::primaryDark,
                                               materialIcon(MaterialIcon::upload, Qt::white),
                                               R::strings().uploadFile, std::function<void()>{});
    onUploadFileTap_ = std::move(handlers.onUploadFileTap);
    buttons->addWidget(uploadFile_);
  }
  buttons->addStretch(1);
  // Runs after every button exists, so the upload button gets its handler. The icons were already
  // built with `enable` and are only set again here.
  setEnable(enable);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(field_);
  column->addSpacing(25);
  column->addLayout(buttons);
}

void UploadView::setEnable(bool enable) {
  enable_ = enable;
  // Either icon may be null when its right or a stored file is missing.
  for (QToolButton* icon : {deleteFile_, openFolder_})
    if (icon)
      icon->setEnabled(enable);
  // Drawn inactive while it does nothing.
  if (uploadFile_)
    uploadFile_->setOnPressed(enable ? onUploadFileTap_ : std::function<void()>{});
}

QToolButton* UploadView::iconButton(const QIcon& icon, const QString& tooltip,
                                    std::function<void()> tap, bool active) {
  // Its box is the round hover mark; the ring goes along that mark's edge.
  auto* b = new WithFocusRing<QToolButton>([](const QWidget& button) {
    // The rect is shrunk by FocusRing::kRoom on every side. A radius of half the height makes the
    // ring round; for example, a 32-high box gets a radius of 16.
    const QRectF box =
        QRectF(button.rect())
            .adjusted(FocusRing::kRoom, FocusRing::kRoom, -FocusRing::kRoom, -FocusRing::kRoom);
    return FocusRing::around(box, box.height() / 2);
  });
  // The tooltip is part of the object name, so each button in this row needs its own tooltip.
  b->setObjectName("uploadView:" + tooltip);
  b->setAccessibleName(tooltip);
  b->setToolTip(tooltip);
  b->setProperty("role", "icon");
  b->setIcon(icon);
  b->setIconSize(QSize(22, 22));
  b->setCursor(Qt::PointingHandCursor);
  b->setEnabled(active);
  // The button is the connection's context, so the stored tap lives and dies with it. An empty tap
  // does nothing.
  connect(b, &QToolButton::clicked, b, [tap = std::move(tap)] {
    if (tap)
      tap();
  });
  return b;
}
