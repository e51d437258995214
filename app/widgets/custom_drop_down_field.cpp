#include "widgets/custom_drop_down_field.h"

#include <QComboBox>
#include <QScopedValueRollback>

CustomDropDownField::CustomDropDownField(TextController* controller, const QStringList& items,
                                         const QString& label, std::optional<QString> initialValue,
                                         bool enabled, FieldValidator validator, QWidget* parent)
    : FormField("dropDown:" + label, label, parent),
      controller_(controller),
      combo_(new QComboBox(this)) {
  setValidator(std::move(validator));
  controller->setText(initialValue.value_or(QString()));
  combo_->setObjectName(objectName() + ".input");
  combo_->setPlaceholderText(" ");
  setEditor(combo_);
  setItems(items);
  connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!showing_ && controller_ && index >= 0)
      controller_->setText(combo_->itemText(index));
  });
  connect(controller, &TextController::textChanged, this, &CustomDropDownField::showChoice);
  setInteractive(enabled);
}

std::optional<QString> CustomDropDownField::value() const {
  if (!controller_ || controller_->text().isEmpty())
    return std::nullopt;
  return controller_->text();
}

// Ignoring pointer and keyboard input keeps the look of an enabled field.
void CustomDropDownField::setInteractive(bool enabled) {
  combo_->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
  setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
  combo_->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

void CustomDropDownField::setItems(const QStringList& items) {
  if (items == this->items())
    return;
  const QScopedValueRollback showing(showing_, true);
  combo_->clear();
  combo_->addItems(items);
  showChoice(controller_ ? controller_->text() : QString());
}

QStringList CustomDropDownField::items() const {
  QStringList texts;
  for (int i = 0; i < combo_->count(); ++i)
    texts.append(combo_->itemText(i));
  return texts;
}

void CustomDropDownField::showChoice(const QString& text) {
  const QScopedValueRollback showing(showing_, true);
  combo_->setCurrentIndex(text.isEmpty() ? -1 : combo_->findText(text));
}
