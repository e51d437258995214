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
// controller once, when it is made; from then on the controller holds the text. Whatever
// reaches the input (typing, pasting, dropping, undo, an input method, an accessibility
// client, QLineEdit::setText) passes the formatters, then the maximum length, and only then
// goes to the controller, so the controller always holds what the field shows. A text that
// the page puts into the controller is shown as it is, except that a one-line field holds
// no line break: there, and in its controller, each character that a line edit shows as a
// blank is one (see OneLineText).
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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void followDirection();
  // The text an edit leaves, formatted and cut to the maximum length; `before` is the
  // text before the edit.
  QString format(const QString& changed, const QString& before) const;
  void onChanged(const QString& changed);
  void showText(const QString& text);
  QString multiText() const;
  void fitHeight();

  QPointer<TextController> controller_;
  TextFieldOptions options_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  QWidget* editor_ = nullptr;
  bool showing_ = false;  // the controller's text is being shown
};
