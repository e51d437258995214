#pragma once

#include <QPointer>
#include <optional>

#include "widgets/form.h"
#include "widgets/text_controller.h"

class QLineEdit;
class QToolButton;

// The obscured password input of sign-in and registration; it always starts empty and
// obscured, and its eye button shows or hides the text.
class TextFieldPassword : public FormField {
  Q_OBJECT

 public:
  TextFieldPassword(TextController* controller, const QString& label,
                    std::optional<int> maxLines = 1, FieldValidator validator = {},
                    QWidget* parent = nullptr);

  std::optional<QString> value() const override;
  bool isTextVisible() const { return visible_; }
  QLineEdit* editor() const { return line_; }
  QToolButton* eyeButton() const { return eye_; }

 private:
  void toggleVisibility();
  void showVisibility();

  QPointer<TextController> controller_;
  QLineEdit* line_;
  QToolButton* eye_;
  bool visible_ = false;
};
