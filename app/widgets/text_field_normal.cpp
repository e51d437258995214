#include "widgets/text_field_normal.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

InputFormatter InputFormatters::digitsOnly() {
  return [](const QString& text) {
    QString digits;
    for (QChar c : text)
      if (c >= '0' && c <= '9')
        digits.append(c);
    return digits;
  };
}

namespace {

Qt::InputMethodHints hintsFor(KeyboardType type) {
  switch (type) {
    case KeyboardType::number:
      return Qt::ImhDigitsOnly;
    case KeyboardType::datetime:
      return Qt::ImhPreferNumbers;
    case KeyboardType::text:
      break;
  }
  return Qt::ImhNone;
}

}  // namespace

TextFieldNormal::TextFieldNormal(TextController* controller, const QString& label,
                                 TextFieldOptions options, QWidget* parent)
    : FormField("textField:" + label, label, parent),
      controller_(controller),
      options_(std::move(options)) {
  setValidator(options_.validator);
  if (options_.labelFontSize)
    setLabelFontSize(*options_.labelFontSize);
  controller->setText(options_.initialValue.value_or(QString()));

  const bool oneLine = options_.maxLines && *options_.maxLines == 1;
  if (oneLine) {
    line_ = new QLineEdit(this);
    if (options_.maxLength)
      line_->setMaxLength(*options_.maxLength);
    line_->setReadOnly(options_.readOnly.value_or(false));
    connect(line_, &QLineEdit::textEdited, this, &TextFieldNormal::onEdited);
    editor_ = line_;
  } else {
    multi_ = new QPlainTextEdit(this);
    multi_->setReadOnly(options_.readOnly.value_or(false));
    multi_->setTabChangesFocus(true);
    multi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    multi_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    followDirection();
    connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
      if (multi_->toPlainText() != controller_->text())
        onEdited(multi_->toPlainText());
      fitHeight();
    });
    editor_ = multi_;
  }
  editor_->setObjectName(objectName() + ".input");
  editor_->setInputMethodHints(hintsFor(options_.keyboardType));
  editor_->setEnabled(options_.enabled.value_or(true));
  setEditor(editor_);
  if (options_.suffixIcon)
    addTrailing(options_.suffixIcon);

  showText(controller->text());
  connect(controller, &TextController::textChanged, this, &TextFieldNormal::showText);
}

std::optional<QString> TextFieldNormal::value() const {
  return controller_ ? controller_->text() : QString();
}

// Typed text passes the formatters and the length limit before it reaches the controller.
void TextFieldNormal::onEdited(const QString& typed) {
  QString text = typed;
  for (const InputFormatter& format : options_.inputFormatters)
    text = format(text);
  if (options_.maxLength && text.size() > *options_.maxLength)
    text.truncate(*options_.maxLength);
  if (text != typed)
    showText(text);
  if (controller_)
    controller_->setText(text);
}

void TextFieldNormal::showText(const QString& text) {
  if (line_ && line_->text() != text) {
    const int cursor = line_->cursorPosition();
    line_->setText(text);
    line_->setCursorPosition(qMin(cursor, text.size()));
  }
  if (multi_ && multi_->toPlainText() != text) {
    QTextCursor cursor = multi_->textCursor();
    const int position = cursor.position();
    multi_->setPlainText(text);
    cursor = multi_->textCursor();
    cursor.setPosition(qMin(position, static_cast<int>(text.size())));
    multi_->setTextCursor(cursor);
  }
  fitHeight();
}

void TextFieldNormal::changeEvent(QEvent* event) {
  FormField::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange)
    followDirection();
}

// A plain-text document does not take the widget's direction by itself.
void TextFieldNormal::followDirection() {
  if (!multi_)
    return;
  QTextOption option = multi_->document()->defaultTextOption();
  option.setTextDirection(layoutDirection());
  option.setAlignment(Qt::AlignAbsolute |
                      (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
  multi_->document()->setDefaultTextOption(option);
  multi_->document()->markContentsDirty(0, multi_->document()->characterCount());
}

// A multi-line field is as tall as its lines, up to `maxLines` when that is set.
void TextFieldNormal::fitHeight() {
  if (!multi_)
    return;
  const int lineHeight = multi_->fontMetrics().lineSpacing();
  int lines = 0;
  for (QTextBlock block = multi_->document()->begin(); block.isValid(); block = block.next())
    lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
  lines = qMax(1, lines);
  if (options_.maxLines)
    lines = qMin(lines, *options_.maxLines);
  multi_->setVerticalScrollBarPolicy(options_.maxLines && lines >= *options_.maxLines
                                         ? Qt::ScrollBarAsNeeded
                                         : Qt::ScrollBarAlwaysOff);
  multi_->setFixedHeight(lines * lineHeight + 2 * multi_->frameWidth() +
                         static_cast<int>(multi_->document()->documentMargin() * 2) + 4);
}
