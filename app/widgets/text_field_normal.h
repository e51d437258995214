#pragma once

#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/form.h"
#include "widgets/text_controller.h"

class QLineEdit;
class QPlainTextEdit;

// Rewrites the text as it is typed or pasted (e.g. drops what is not a digit).
using InputFormatter = std::function<QString(const QString& text)>;

namespace InputFormatters {
InputFormatter digitsOnly();
}

enum class KeyboardType { text, number, datetime };

struct TextFieldOptions {
  std::optional<bool> enabled = {};
  std::optional<QString> initialValue = {};
  std::vector<InputFormatter> inputFormatters = {};
  KeyboardType keyboardType = KeyboardType::text;
  std::optional<int> labelFontSize = {};
  std::optional<int> maxLength = {};
  // None: the field grows to as many lines as its text needs.
  std::optional<int> maxLines = {};
  std::optional<bool> readOnly = {};
  QWidget* suffixIcon = nullptr;  // taken over by the field
  FieldValidator validator = {};
};

// The outlined text input of every form. It writes `initialValue` (or "") into the
// controller once, when it is made; from then on the controller holds the text.
class TextFieldNormal : public FormField {
  Q_OBJECT

 public:
  TextFieldNormal(TextController* controller, const QString& label, TextFieldOptions options = {},
                  QWidget* parent = nullptr);

  std::optional<QString> value() const override;
  // The input itself: a QLineEdit for one line, a QPlainTextEdit otherwise.
  QWidget* editor() const { return editor_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void followDirection();
  void onEdited(const QString& typed);
  void showText(const QString& text);
  void fitHeight();

  QPointer<TextController> controller_;
  TextFieldOptions options_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  QWidget* editor_ = nullptr;
};
