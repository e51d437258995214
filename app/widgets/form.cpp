#include "widgets/form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/focus_taking.h"

namespace {

constexpr int kLabelInset = 20;  // from the start edge of the outline
constexpr int kLabelGap = 4;     // around the label where it crosses the outline

bool takesTabFocus(const QWidget* widget) {
  return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

void collectFocus(const QLayout* layout, QList<QWidget*>& out);

// A widget that takes the focus stands for its own parts (a combo box's inner edit).
void collectFocus(QWidget* widget, QList<QWidget*>& out) {
  if (takesTabFocus(widget)) {
    out.append(widget);
    return;
  }
  if (widget->layout())
    collectFocus(widget->layout(), out);
}

void collectFocus(const QLayout* layout, QList<QWidget*>& out) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (const QLayout* inner = item->layout())
      collectFocus(inner, out);
    else if (QWidget* widget = item->widget())
      collectFocus(widget, out);
  }
}

void repolish(QWidget* widget) {
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}

}  // namespace

FormField::FormField(const QString& objectName, const QString& label, QWidget* parent)
    : QWidget(parent),
      box_(new QFrame(this)),
      label_(new QLabel(label, this)),
      error_(new QLabel(this)) {
  setFieldObjectName(objectName);
  setAccessibleName(label);
  box_->setProperty("role", "fieldBox");
  auto* boxLayout = new QHBoxLayout(box_);
  boxLayout->setContentsMargins(25, 6, 12, 6);
  boxLayout->setSpacing(4);

  label_->setProperty("role", "fieldLabel");
  label_->setContentsMargins(kLabelGap, 0, kLabelGap, 0);
  error_->setProperty("role", "fieldError");
  error_->setWordWrap(true);
  error_->hide();

  auto* layout = new QVBoxLayout(this);
  // The top margin leaves room for the half of the label above the outline.
  layout->setContentsMargins(0, 10, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(box_);
  layout->addWidget(error_);
  setLabelFontSize(kLabelFontSize);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void FormField::setEditor(QWidget* editor) {
  editor->setAccessibleName(accessibleName());
  static_cast<QHBoxLayout*>(box_->layout())->insertWidget(0, editor, 1);
  editor->installEventFilter(this);
  setFocusProxy(editor);
  // The field then counts as one stop with its input and icons: moved in the Tab order
  // as one, and never a stop of its own left behind. Whether Tab stops there is the
  // input's policy.
  setFocusPolicy(Qt::StrongFocus);
  editor_ = editor;
  alignEditor();
}

// A line edit would put its caret and a Latin text at the left even in a right-to-left
// form; the form's start edge is meant.
void FormField::alignEditor() {
  if (auto* line = qobject_cast<QLineEdit*>(editor_)) {
    const Qt::Alignment side =
        layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    line->setAlignment(side | Qt::AlignAbsolute | Qt::AlignVCenter);
  }
}

void FormField::addTrailing(QWidget* widget) {
  box_->layout()->addWidget(widget);
}

void FormField::setLabelFontSize(int size) {
  QFont font = label_->font();
  font.setPixelSize(size);
  label_->setFont(font);
  label_->setStyleSheet(QString("font-size: %1px;").arg(size));
  placeLabel();
}

bool FormField::validate() {
  const std::optional<QString> message = validator_ ? validator_(value()) : std::nullopt;
  if (!message) {
    clearError();
    return true;
  }
  error_->setText(*message);
  error_->show();
  setBoxState("invalid", true);
  describeInput(*message);
  return false;
}

void FormField::clearError() {
  error_->clear();
  error_->hide();
  setBoxState("invalid", false);
  describeInput(QString());
}

// A screen reader says an input's description after its name: the message under the field
// is heard with its label. Qt tells the readers of every setting, a message shown again
// among them: only a change is set.
void FormField::describeInput(const QString& message) {
  QWidget* focusable = input();
  if (focusable && focusable->accessibleDescription() != message)
    focusable->setAccessibleDescription(message);
}

QWidget* FormField::input() const {
  return editor_ ? deepestFocusProxy(editor_) : nullptr;
}

QString FormField::errorText() const {
  return error_->isHidden() ? QString() : error_->text();
}

QString FormField::labelText() const {
  return label_->text();
}

void FormField::setLabelText(const QString& label) {
  if (label == label_->text())
    return;
  label_->setText(label);
  setAccessibleName(label);
  if (editor_)
    editor_->setAccessibleName(label);
  placeLabel();
}

void FormField::setFieldObjectName(const QString& name) {
  setObjectName(name);
  box_->setObjectName(name + ".box");
  label_->setObjectName(name + ".label");
  error_->setObjectName(name + ".error");
  if (editor_)
    editor_->setObjectName(name + ".input");
}

void FormField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeLabel();
}

void FormField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) {
    placeLabel();
    alignEditor();
  }
}

bool FormField::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    setBoxState("focused", true);
  if (event->type() == QEvent::FocusOut)
    setBoxState("focused", false);
  return QWidget::eventFilter(watched, event);
}

// The label sits on the outline near the start edge (the right-hand edge in a right-to-left
// page), its middle on the line.
void FormField::placeLabel() {
  const QSize size = label_->sizeHint();
  const QRect logical(kLabelInset, box_->y() - size.height() / 2, size.width(), size.height());
  label_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
  label_->raise();
}

void FormField::setBoxState(const char* property, bool on) {
  if (box_->property(property).toBool() == on)
    return;
  box_->setProperty(property, on);
  repolish(box_);
}

Form::Form(QWidget* parent) : QWidget(parent) {}

bool Form::validate() {
  bool valid = true;
  for (FormField* field : fields())
    valid = field->validate() && valid;
  if (!valid)
    focusFirstMessage();
  return valid;
}

// As desktop forms do: the user lands where the first thing to mend is, in the Tab order.
void Form::focusFirstMessage() {
  for (QWidget* stop : focusOrderOf(this)) {
    auto* field = qobject_cast<FormField*>(stop);
    QWidget* input = field && field->input() ? focusTakerOf(field->input(), this) : nullptr;
    if (input && !field->errorText().isEmpty()) {
      input->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

QList<QWidget*> focusOrderOf(const QWidget* root) {
  QList<QWidget*> order;
  if (root->layout())
    collectFocus(root->layout(), order);
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (!takesTabFocus(widget) || widget->isWindow() || order.contains(widget))
      continue;
    bool part = false;  // of a compound widget, or of a popup
    for (QWidget* up = widget->parentWidget(); up && up != root && !part; up = up->parentWidget())
      part = up->isWindow() || takesTabFocus(up);
    if (!part)
      order.append(widget);
  }
  return order;
}

QWidget* firstInput(const QWidget* root) {
  for (QWidget* stop : focusOrderOf(root)) {
    if (QWidget* input = focusTakerOf(stop, root))
      return input;
  }
  return nullptr;
}

void focusFirstInputWhenShown(QWidget* form) {
  focusWhenFirstShown(form, [form] { return firstInput(form); });
}

QList<FormField*> Form::fields() const {
  QList<FormField*> visible;
  for (FormField* field : findChildren<FormField*>())
    if (field->isVisibleTo(this))
      visible.append(field);
  return visible;
}
