#include "pages/crud_views/crud_view.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "pages/crud_views/crud_form_layout.h"
#include "platform/navigator.h"
#include "r.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/custom_toast.h"
#include "widgets/form.h"
#include "widgets/text_field_normal.h"

namespace {

constexpr int kIdSpaceBelow = 30;

}  // namespace

CrudViewBase::CrudViewBase(bool addMode, CrudViewOptions options, QWidget* parent)
    : QWidget(parent), addMode_(addMode), options_(std::move(options)) {
  setObjectName("crudView");
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

QWidget* CrudViewBase::makeFieldBox(QWidget* field, bool spaceBelow) {
  auto* box = new QWidget(form_);
  box->setFixedWidth(static_cast<int>(R::size().formFieldWidth));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, spaceBelow ? kIdSpaceBelow : 0);
  field->setParent(box);
  layout->addWidget(field);
  return box;
}

void CrudViewBase::setFieldEnabled(FormField* field, bool enable) {
  if (auto* drop = qobject_cast<CustomDropDownField*>(field))
    drop->setInteractive(enable);
  else if (auto* text = qobject_cast<TextFieldNormal*>(field))
    text->editor()->setEnabled(enable);
}

void CrudViewBase::buildFrame(std::optional<qint64> id, const std::vector<FieldSpec>& fields,
                              bool enable, bool editMode, PermissionsMapPtr permission,
                              Handlers handlers) {
  form_ = new Form;
  form_->setObjectName("crudForm");
  auto* wrap = new CrudFormLayout(static_cast<int>(R::size().formFieldSpacing),
                                  static_cast<int>(R::size().formRowSpacing), form_);

  if (!addMode_) {
    auto* controller = new TextController(this);
    TextFieldOptions options;
    options.enabled = false;
    options.maxLines = 1;
    options.initialValue = id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
    auto* idField = new TextFieldNormal(controller, R::strings().id, std::move(options));
    controllers_.append(controller);
    wrap->addWidget(makeFieldBox(idField, options_.idSpaceBelow));
  }

  for (const FieldSpec& fieldSpec : fields) {
    auto* controller = new TextController(this);
    FormField* field = nullptr;
    if (fieldSpec.choices) {
      field = new CustomDropDownField(controller, *fieldSpec.choices, fieldSpec.label,
                                      fieldSpec.initialValue, true, fieldSpec.validator);
    } else {
      TextFieldOptions options = fieldSpec.textOptions;
      options.validator = fieldSpec.validator;
      options.initialValue = fieldSpec.initialValue;
      field = new TextFieldNormal(controller, fieldSpec.label, std::move(options));
    }
    setFieldEnabled(field, enable);
    controllers_.append(controller);
    fields_.append(field);
    wrap->addWidget(makeFieldBox(field, false));
  }

  template_ = new CrudTemplate(addMode_, form_, editMode, std::move(handlers.onAddTap),
                               std::move(handlers.onConfirmDeleteDialogTap),
                               std::move(handlers.onEditTap), std::move(handlers.onSaveTap),
                               std::move(permission), options_.showDeleteButton);
  if (options_.scrollable) {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(template_);
    layout()->addWidget(scroll);
  } else {
    template_->setParent(this);
    layout()->addWidget(template_);
  }
}

void CrudViewBase::applyMode(bool enable, bool editMode) {
  for (FormField* field : fields_)
    setFieldEnabled(field, enable);
  template_->setEditMode(editMode);
}

QStringList CrudViewBase::fieldTexts() const {
  QStringList texts;
  for (qsizetype i = addMode_ ? 0 : 1; i < controllers_.size(); ++i)
    texts.append(controllers_[i]->text());
  return texts;
}

void CrudViewBase::showSuccess(const QString& text) {
  showToastSuccess(this, text);
}

void CrudViewBase::showWarning(const QString& text) {
  showToastWarning(this, text);
}

void CrudViewBase::dismissDeleteDialog() {
  if (template_)
    template_->dismissDeleteDialog();
}

void CrudViewBase::closeWith(const QVariant& result) {
  if (Navigator* navigator = Navigator::of(this))
    navigator->pop(result);
}
