/*
 * Builds the page of a record editor: a column holding a wrap of fields and, below it, the
 * editor's own sections, all inside a `CrudTemplate` that carries the buttons. The controllers
 * come first from `makeControllers`; `buildFrame` then makes the form, the disabled id field and
 * the template. After that, each build calls `syncField`, `addSection` or `showSection` per entry
 * and ends with `finishBuild`. An entry's index is the position of its name in the list given to
 * `makeControllers`, and every per-entry method takes that index. Messages show as toasts, and
 * `closeWith` ends the editor through the navigator.
 */
#include "pages/crud_views/crud_view.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/navigator.h"
#include "r.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/custom_toast.h"
#include "widgets/form.h"
#include "widgets/text_field_normal.h"
#include "widgets/text_field_password.h"

namespace {

// The bottom margin of a field box made with `spaceBelow`.
constexpr int kIdSpaceBelow = 30;
const QString kIdName = QStringLiteral("id");

// Every kind starts at one line; only a growing text lifts the limit. Choice and password fields
// are not built from these options.
TextFieldOptions textOptions(CrudFieldKind kind, std::optional<int> maxLength) {
  TextFieldOptions options;
  options.maxLines = 1;
  options.maxLength = maxLength;
  switch (kind) {
    case CrudFieldKind::digits:
      options.inputFormatters = {InputFormatters::digitsOnly()};
      options.keyboardType = KeyboardType::number;
      break;
    case CrudFieldKind::date:
      options.keyboardType = KeyboardType::datetime;
      break;
    case CrudFieldKind::multiLine:
      options.maxLines = std::nullopt;
      break;
    default:
      break;
  }
  return options;
}

// E.g. a digits field "accountNumber" gets "textField:accountNumber", a choice "type" gets
// "dropDown:type".
QString objectNamePrefix(CrudFieldKind kind) {
  switch (kind) {
    case CrudFieldKind::choice:
      return QStringLiteral("dropDown:");
    case CrudFieldKind::password:
      return QStringLiteral("passwordField:");
    default:
      return QStringLiteral("textField:");
  }
}

}  // namespace

CrudViewBase::CrudViewBase(bool addMode, CrudViewOptions options, QWidget* parent)
    : QWidget(parent), addMode_(addMode), options_(std::move(options)) {
  setObjectName("crudView");
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

FormField* CrudViewBase::field(const QString& name) const {
  // The id field has no entry, so it is found by its name.
  if (name == kIdName)
    return idField_;
  for (const Entry& entry : entries_)
    if (entry.name == name)
      return entry.field;
  return nullptr;
}

QWidget* CrudViewBase::section(const QString& name) const {
  for (const Entry& entry : entries_)
    if (entry.name == name && entry.section)
      return entry.section->layout()->itemAt(0)->widget();
  return nullptr;
}

void CrudViewBase::makeControllers(const QStringList& fieldNames) {
  // Outside add mode the first controller is the id field's, which `buildFrame` takes as
  // `controllers_.front()`, so this must run before `buildFrame`.
  if (!addMode_)
    controllers_.append(new TextController(this));
  for (const QString& name : fieldNames) {
    auto* controller = new TextController(this);
    controllers_.append(controller);
    fieldControllers_.add(name, controller);
    // The entry's index is the name's position in `fieldNames`, the index every per-entry method
    // is given.
    entries_.push_back({.name = name, .controller = controller});
  }
}

QWidget* CrudViewBase::makeFieldBox(QWidget* field, bool spaceBelow) {
  auto* box = new QWidget(form_);
  // A fixed width, so each boxed field gives the wrap the same hint width.
  box->setFixedWidth(static_cast<int>(R::size().formFieldWidth));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, spaceBelow ? kIdSpaceBelow : 0);
  field->setParent(box);
  layout->addWidget(field);
  return box;
}

void CrudViewBase::setFieldEnabled(FormField* field, bool enable) {
  // Each field type is disabled through its own parts; any other `FormField` is left as it is.
  if (auto* drop = qobject_cast<CustomDropDownField*>(field)) {
    drop->setInteractive(enable);
  } else if (auto* text = qobject_cast<TextFieldNormal*>(field)) {
    text->editor()->setEnabled(enable);
  } else if (auto* password = qobject_cast<TextFieldPassword*>(field)) {
    password->editor()->setEnabled(enable);
    password->eyeButton()->setEnabled(enable);
  }
}

void CrudViewBase::buildFrame(std::optional<qint64> id, bool editMode, PermissionsMapPtr permission,
                              Handlers handlers) {
  form_ = new Form;
  form_->setObjectName("crudForm");
  formColumn_ = new QVBoxLayout(form_);
  formColumn_->setContentsMargins(0, 0, 0, 0);
  formColumn_->setSpacing(0);
  auto* fieldsArea = new QWidget(form_);
  fieldsArea->setObjectName("crudFields");
  wrap_ = new CrudFormLayout(static_cast<int>(R::size().formFieldSpacing),
                             static_cast<int>(R::size().formRowSpacing), fieldsArea);
  wrap_->setLineAlignment(options_.wrap);
  formColumn_->addWidget(fieldsArea);

  if (!addMode_) {
    TextFieldOptions options;
    options.enabled = false;
    options.maxLines = 1;
    // With no id the field starts empty.
    options.initialValue = id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
    idField_ = new TextFieldNormal(controllers_.front(), R::strings().id, std::move(options));
    idField_->setFieldObjectName(objectNamePrefix(CrudFieldKind::text) + kIdName);
    // Always first in the wrap; `wrapPosition` counts it.
    wrap_->insertWidget(0, makeFieldBox(idField_, options_.idSpaceBelow));
  }

  template_ = new CrudTemplate(addMode_, form_, editMode, std::move(handlers.onAddTap),
                               std::move(handlers.onConfirmDeleteDialogTap),
                               std::move(handlers.onEditTap), std::move(handlers.onSaveTap),
                               std::move(permission), options_.showDeleteButton);
  template_->setParent(this);
  layout()->addWidget(template_);
}

FormField* CrudViewBase::makeField(const Entry& entry, const FieldLook& look,
                                   std::optional<QString> initialValue) {
  FormField* field = nullptr;
  switch (look.kind) {
    case CrudFieldKind::choice:
      field = new CustomDropDownField(entry.controller, look.options, look.label,
                                      std::move(initialValue), true, look.validator);
      break;
    case CrudFieldKind::password:
      // A password field takes no initial value, so it starts empty.
      field = new TextFieldPassword(entry.controller, look.label, 1, look.validator);
      break;
    default: {
      TextFieldOptions options = textOptions(look.kind, look.maxLength);
      options.validator = look.validator;
      options.initialValue = std::move(initialValue);
      options.labelFontSize = look.labelSize;
      field = new TextFieldNormal(entry.controller, look.label, std::move(options));
      break;
    }
  }
  field->setFieldObjectName(objectNamePrefix(look.kind) + entry.name);
  return field;
}

// Fields stand in the wrap in the order of their declaration, whenever each was made.
int CrudViewBase::wrapPosition(int index) const {
  // Counts the earlier entries that have a wrapped widget, hidden ones included, since hiding
  // keeps them in the wrap. With the id field and entries 0 and 2 made, entry 3 goes at 1 + 2 = 3.
  // Sections have no wrapped widget and are not counted.
  int position = idField_ ? 1 : 0;
  for (int i = 0; i < index; ++i)
    if (entries_[size_t(i)].wrapped)
      ++position;
  return position;
}

void CrudViewBase::syncField(int index, const FieldLook& look,
                             const std::function<std::optional<QString>()>& initialValue) {
  Entry& entry = entries_[size_t(index)];
  // A hidden field keeps its controller's text until it comes back.
  if (!look.shown) {
    if (entry.shown)
      entry.wrapped->hide();
    entry.shown = false;
    return;
  }
  if (!entry.field) {
    // Made with the state's record, which writes its first text into the controller.
    entry.field = makeField(entry, look, initialValue());
    // A growing text goes into the wrap unboxed as a full line; any other kind goes in a
    // fixed-width box.
    const bool fullLine = look.kind == CrudFieldKind::multiLine;
    if (fullLine)
      entry.field->setParent(form_);
    entry.wrapped =
        fullLine ? static_cast<QWidget*>(entry.field) : makeFieldBox(entry.field, false);
    wrap_->insertWidget(wrapPosition(index), entry.wrapped, fullLine);
    // Shown at once, not when the layout gets to it: a form validates only shown fields.
    entry.wrapped->show();
  } else if (!entry.shown) {
    // Back again: it starts from the record, not from what it held before it went.
    entry.controller->setText(initialValue().value_or(QString()));
    entry.wrapped->show();
  }
  entry.shown = true;
  // Label, options and enabling are applied at every sync, so they follow the state whether the
  // field is new or not.
  entry.field->setLabelText(look.label);
  if (auto* drop = qobject_cast<CustomDropDownField*>(entry.field))
    drop->setItems(look.options);
  setFieldEnabled(entry.field, look.enabled);
}

// Sections stand below the wrap in the order they are added, each in a holder whose top margin is
// `spaceAbove`.
void CrudViewBase::addSection(int index, QWidget* section, int spaceAbove) {
  Entry& entry = entries_[size_t(index)];
  auto* holder = new QWidget(form_);
  holder->setObjectName("section:" + entry.name);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, spaceAbove, 0, 0);
  section->setParent(holder);
  layout->addWidget(section);
  entry.section = holder;
  formColumn_->addWidget(holder);
}

QWidget* CrudViewBase::sectionAt(int index) const {
  const Entry& entry = entries_[size_t(index)];
  return entry.section ? entry.section->layout()->itemAt(0)->widget() : nullptr;
}

void CrudViewBase::showSection(int index, bool shown) {
  Entry& entry = entries_[size_t(index)];
  if (entry.section)
    entry.section->setVisible(shown);
  // Recorded even for an entry with no section yet.
  entry.shown = shown;
}

void CrudViewBase::finishBuild(bool editMode) {
  template_->setEditMode(editMode);
  // Fields and sections may have come since the last build.
  template_->updateTabOrder();
}

// One text per entry in declaration order, sections' controllers included; the id field's text is
// not among them.
QStringList CrudViewBase::fieldTexts() const {
  QStringList texts;
  for (const Entry& entry : entries_)
    texts.append(entry.controller->text());
  return texts;
}

void CrudViewBase::showSuccess(const QString& text) {
  showToastSuccess(this, text);
}

void CrudViewBase::showWarning(const QString& text) {
  showToastWarning(this, text);
}

void CrudViewBase::dismissDeleteDialog() {
  // Before `buildFrame` there is no template.
  if (template_)
    template_->dismissDeleteDialog();
}

void CrudViewBase::closeWith(const QVariant& result) {
  // Without a navigator above the view nothing is popped.
  if (Navigator* navigator = Navigator::of(this))
    navigator->pop(result);
}
