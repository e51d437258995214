#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

// A form check: given the field's value (none for a drop-down without a choice), the error
// text to show under the field, or none when the value is valid.
using FieldValidator = std::function<std::optional<QString>(const std::optional<QString>& value)>;

// The frame of every text-like input: an outlined box whose label sits on the outline, the
// input in it with optional icons at the end of the line, and the error text below.
class FormField : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLabelFontSize = 16;

  // Runs the validator and shows its text under the field (or hides it); true when valid.
  // While a text shows, it is the accessible description of the field's input.
  bool validate();
  void clearError();
  // What takes the keyboard's focus in the field; null before the field has its input.
  QWidget* input() const;
  // The text shown under the field, "" when none.
  QString errorText() const;
  QString labelText() const;
  // The label may change while the field is shown; the accessible names follow it.
  void setLabelText(const QString& label);
  void setValidator(FieldValidator validator) { validator_ = std::move(validator); }
  // Names the field and its parts ("<name>.box", ".label", ".error", ".input") for tests
  // and tools.
  void setFieldObjectName(const QString& name);

  virtual std::optional<QString> value() const = 0;

 protected:
  FormField(const QString& objectName, const QString& label, QWidget* parent);

  void setEditor(QWidget* editor);
  void addTrailing(QWidget* widget);
  void setLabelFontSize(int size);

  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void placeLabel();
  void alignEditor();
  void describeInput(const QString& message);
  void setBoxState(const char* property, bool on);

  QFrame* box_;
  QLabel* label_;
  QLabel* error_;
  QWidget* editor_ = nullptr;
  FieldValidator validator_;
};

// A container whose `validate` checks every field inside it that is not hidden; the pages
// validate only when their button is pressed.
class Form : public QWidget {
  Q_OBJECT

 public:
  explicit Form(QWidget* parent = nullptr);

  // Validates every field (all of them, so that each shows its text); true when all pass.
  // When one fails, the first field in the Tab order that shows a text takes the focus.
  bool validate();
  QList<FormField*> fields() const;

 private:
  void focusFirstMessage();
};

// The widgets inside `root` that Tab can reach, in the order of its layouts (a wrap's
// fields as they stand in it, then what follows below), so that Tab follows the form
// however late each part was made. Widgets outside any layout come last.
QList<QWidget*> focusOrderOf(const QWidget* root);

// The first input inside `root` that Tab stops at and that takes input now: a field that its
// mode keeps disabled ("شناسه", a view mode's drop-down) is passed over. Null when none is.
QWidget* firstInput(const QWidget* root);
// A form opens in its first input: once `form` first shows, that input takes the focus.
void focusFirstInputWhenShown(QWidget* form);
