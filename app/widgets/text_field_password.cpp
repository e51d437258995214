/*
 * A one-line password input whose text is mirrored both ways with a TextController, plus an eye
 * button that flips it between obscured and shown. The constructor empties the controller, links
 * it with the line edit, then builds the eye and calls showVisibility so the field starts
 * obscured. From then on, toggleVisibility flips `visible_` and showVisibility redraws the echo
 * mode, icon and description from it.
 */
#include "widgets/text_field_password.h"

#include <QLineEdit>
#include <QToolButton>

#include "theme.h"
#include "widgets/material_icons.h"

// One line always: a password has no line breaks.
TextFieldPassword::TextFieldPassword(TextController* controller, const QString& label,
                                     std::optional<int> /*maxLines*/, FieldValidator validator,
                                     QWidget* parent)
    : FormField("passwordField:" + label, label, parent),
      controller_(controller),
      line_(new QLineEdit(this)),
      eye_(new QToolButton(this)) {
  setValidator(std::move(validator));
  // Cleared before the links below exist, so whatever the controller held is dropped rather than
  // shown.
  controller->setText(QString());
  line_->setObjectName(objectName() + ".input");
  // Every change, typed or set (an accessibility client, undo), reaches the controller.
  connect(line_, &QLineEdit::textChanged, controller, &TextController::setText);
  connect(controller, &TextController::textChanged, this, [this](const QString& text) {
    // The comparison ends the round trip: a typed change comes back through the controller with
    // the same text, and setting it again would reset the cursor and undo history.
    if (line_->text() != text)
      line_->setText(text);
  });
  setEditor(line_);

  eye_->setObjectName(objectName() + ".eye");
  eye_->setProperty("role", "icon");
  eye_->setFocusPolicy(Qt::NoFocus);
  eye_->setCursor(Qt::PointingHandCursor);
  eye_->setIconSize(QSize(24, 24));
  connect(eye_, &QToolButton::clicked, this, &TextFieldPassword::toggleVisibility);
  addTrailing(eye_);
  showVisibility();
}

std::optional<QString> TextFieldPassword::value() const {
  // The controller is a QPointer; once it is destroyed this yields an empty string, never none.
  return controller_ ? controller_->text() : QString();
}

void TextFieldPassword::toggleVisibility() {
  visible_ = !visible_;
  showVisibility();
}

void TextFieldPassword::showVisibility() {
  line_->setEchoMode(visible_ ? QLineEdit::Normal : QLineEdit::Password);
  eye_->setIcon(materialIcon(visible_ ? MaterialIcon::visibility : MaterialIcon::visibilityOff,
                             Theme::primaryDark));
  eye_->setAccessibleName(accessibleName());
  eye_->setAccessibleDescription(visible_ ? "shown" : "obscured");
}
