#include "widgets/crud_template.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/navigator.h"
#include "r.h"
#include "theme.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/focus_follower.h"
#include "widgets/form.h"
#include "widgets/info_dialog.h"
#include "widgets/material_icons.h"

namespace {

constexpr int kPanelMargin = 8;
constexpr int kFormPadding = 40;
// Room kept above and below a control brought into view.
constexpr int kRevealMargin = 16;

// The frame's scroll area. Its bar stands over the panel's margin at the end edge instead
// of beside the content, so the panel keeps its width whether or not the bar shows; the
// area's own bar stays hidden and still takes the wheel.
class FrameScrollArea : public QScrollArea {
 public:
  explicit FrameScrollArea(QWidget* parent) : QScrollArea(parent), bar_(new QScrollBar(this)) {
    setObjectName("crudScroll");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    bar_->setObjectName("crudScrollBar");
    bar_->setOrientation(Qt::Vertical);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->hide();
    QScrollBar* own = verticalScrollBar();
    connect(own, &QScrollBar::rangeChanged, bar_, [this](int min, int max) {
      bar_->setRange(min, max);
      bar_->setPageStep(viewport()->height());
      bar_->setSingleStep(verticalScrollBar()->singleStep());
      bar_->setVisible(max > min);
      bar_->raise();
    });
    connect(own, &QScrollBar::valueChanged, bar_, &QScrollBar::setValue);
    connect(bar_, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    const QRect end(width() - kPanelMargin, 0, kPanelMargin, height());
    bar_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), end));
  }

 private:
  QScrollBar* bar_;
};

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

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new FrameScrollArea(this);
  layout->addWidget(scroll_);
  content_ = new QWidget;
  content_->setObjectName("crudContent");

  auto* panel = new QFrame(content_);
  panel->setObjectName("crudPanel");
  panel->setStyleSheet(
      QStringLiteral("#crudPanel { background: %1; border: 1px solid %2; border-radius: 15px; }")
          .arg(Theme::background.name(), Theme::primary.name()));

  auto* backRow = new QHBoxLayout;
  backRow->setContentsMargins(8, 8, 8, 8);
  backRow->addStretch(1);
  back_ = makeBackButton(panel, [this] {
    if (Navigator* navigator = Navigator::of(this))
      navigator->pop();
  });
  backRow->addWidget(back_);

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
  auto* outer = new QVBoxLayout(content_);
  outer->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
  outer->addWidget(panel);
  outer->addStretch(1);
  scroll_->setWidget(content_);
  content_->setAutoFillBackground(false);

  // However the focus got there: Tab, a click, a call, the caret moving as one types.
  auto* follower = new FocusFollower(content_, [this](QWidget*) { revealFocusLater(); });
  connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, follower,
          [this, follower] {
            QWidget* focus = QApplication::focusWidget();
            if (focus && content_->isAncestorOf(focus))
              follower->follow();
          });

  buildButtons();
  // A new record is typed from its first field on.
  if (addMode_)
    focusFirstInputWhenShown(form_);
}

void CrudTemplate::setEditMode(bool editMode) {
  if (editMode == editMode_)
    return;
  editMode_ = editMode;
  buildButtons();
  // "ویرایش" has made the fields editable: the first of them takes the focus from "ثبت".
  if (editMode_ && !addMode_) {
    if (QWidget* input = firstInput(form_))
      input->setFocus(Qt::OtherFocusReason);
  }
}

bool CrudTemplate::granted(Permissions right) const {
  return permission_ && (*permission_)[right];
}

// At the end of the line (the left in right to left): in add mode the add button; else
// the delete button first, then save (edit mode) or edit (view mode).
void CrudTemplate::buildButtons() {
  const QList<QWidget*> old = buttons_;
  const auto focused = old.indexOf(QApplication::focusWidget());
  while (QLayoutItem* item = buttonsRow_->takeAt(0))
    delete item;
  buttons_.clear();
  const auto add = [this](CustomElevatedIconButton* button, int gapAfter) {
    buttonsRow_->addWidget(button);
    buttonsRow_->addSpacing(gapAfter);
    buttons_.append(button);
  };
  buttonsRow_->addStretch(1);
  if (addMode_) {
    if (granted(Permissions::create))
      add(makeButton(this, "crudAdd", std::nullopt, MaterialIcon::add, R::strings().add,
                     [this] { onAddTap_(); }),
          20);
  } else {
    if (granted(Permissions::deleteRecords) && showDeleteButton_)
      add(makeButton(this, "crudDelete", Theme::error, MaterialIcon::deleteIcon,
                     R::strings().deleteText, [this] { onDeleteTap(); }),
          10);
    if (granted(Permissions::update)) {
      add(editMode_ ? makeButton(this, "crudSave", std::nullopt, MaterialIcon::save,
                                 R::strings().submit, [this] { onSaveTap_(); })
                    : makeButton(this, "crudEdit", std::nullopt, MaterialIcon::edit,
                                 R::strings().edit, [this] { onEditTap_(); }),
          10);
    }
  }
  // Shown now rather than on the next turn, so the row never stands empty and the
  // scrolled position keeps.
  for (QWidget* button : buttons_)
    button->show();
  // A focused button that goes would hand the focus down the chain and scroll there: the
  // button in its place takes it.
  if (focused >= 0 && !buttons_.isEmpty())
    buttons_[qMin(focused, buttons_.size() - 1)]->setFocus(Qt::OtherFocusReason);
  // Later: the button being pressed may be the one that asked for the rebuild.
  for (QWidget* button : old) {
    button->hide();
    button->deleteLater();
  }
  updateTabOrder();
}

void CrudTemplate::updateTabOrder() {
  QList<QWidget*> chain{back_};
  chain += focusOrderOf(form_);
  chain += buttons_;
  for (qsizetype i = 1; i < chain.size(); ++i)
    QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void CrudTemplate::revealFocusLater() {
  if (revealPending_)
    return;
  revealPending_ = true;
  // Once the layouts have placed what just came or grew.
  QMetaObject::invokeMethod(
      this,
      [this] {
        revealPending_ = false;
        revealFocus();
      },
      Qt::QueuedConnection);
}

// The whole field with its label and message when it fits, else the caret; with some room
// around it, so that a field that grows a little as it takes the focus stays in view.
void CrudTemplate::revealFocus() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || !focus->isVisible() || !content_->isAncestorOf(focus))
    return;
  const int height = scroll_->viewport()->height();
  QRect area(focus->mapTo(content_, QPoint(0, 0)), focus->size());
  for (QWidget* w = focus; w != content_; w = w->parentWidget()) {
    if (auto* field = qobject_cast<FormField*>(w)) {
      area = QRect(field->mapTo(content_, QPoint(0, 0)), field->size());
      break;
    }
  }
  if (area.height() + 2 * kRevealMargin > height) {
    const QRect caret = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    area = caret.isValid() ? QRect(focus->mapTo(content_, caret.topLeft()), caret.size())
                           : QRect(area.topLeft(), QSize(area.width(), 1));
  }
  QScrollBar* bar = scroll_->verticalScrollBar();
  const int top = area.top() - kRevealMargin;
  const int bottom = area.bottom() + kRevealMargin;
  if (top < bar->value())
    bar->setValue(top);
  else if (bottom >= bar->value() + height)
    bar->setValue(bottom - height + 1);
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
