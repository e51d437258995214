#include "widgets/text_field_normal.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QValidator>
#include <QtMath>

#include "core/one_line_text.h"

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

// Rewrites every text the line edit is given, by whatever route, into its formatted form.
// A line edit runs its validator on typed, pasted and set text alike.
class FormattingValidator : public QValidator {
 public:
  using Format = std::function<QString(const QString&)>;
  FormattingValidator(Format format, QObject* parent)
      : QValidator(parent), format_(std::move(format)) {}

  State validate(QString& input, int& position) const override {
    const QString formatted = format_(input);
    if (formatted != input) {
      position = qBound(0, position - int(input.size() - formatted.size()), int(formatted.size()));
      input = formatted;
    }
    return Acceptable;
  }

 private:
  Format format_;
};

}  // namespace

TextFieldNormal::TextFieldNormal(TextController* controller, const QString& label,
                                 TextFieldOptions options, QWidget* parent)
    : FormField("textField:" + label, label, parent),
      controller_(controller),
      options_(std::move(options)) {
  setValidator(options_.validator);
  if (options_.labelFontSize)
    setLabelFontSize(*options_.labelFontSize);
  const bool oneLine = options_.maxLines && *options_.maxLines == 1;
  // A stored text with line breaks is shown, and saved again, with blanks in their place.
  if (oneLine)
    controller->setOneLine(true);
  controller->setText(options_.initialValue.value_or(QString()));

  if (oneLine) {
    line_ = new QLineEdit(this);
    // The length is checked after the formatters: the line edit's own limit would cut a
    // paste before its letters are dropped.
    line_->setValidator(new FormattingValidator(
        [this](const QString& text) {
          return showing_ ? text : format(text, controller_ ? controller_->text() : QString());
        },
        line_));
    line_->setReadOnly(options_.readOnly.value_or(false));
    connect(line_, &QLineEdit::textChanged, this, &TextFieldNormal::onChanged);
    editor_ = line_;
  } else {
    multi_ = new QPlainTextEdit(this);
    multi_->setReadOnly(options_.readOnly.value_or(false));
    multi_->setTabChangesFocus(true);
    multi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    multi_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    followDirection();
    multi_->viewport()->installEventFilter(this);
    connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
      onChanged(multiText());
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

// A length limit refuses an insertion into a full field and cuts a longer paste; a text
// that was already longer (set by the page) may still be shortened.
QString TextFieldNormal::format(const QString& changed, const QString& before) const {
  QString text = line_ ? OneLineText::of(changed) : changed;
  for (const InputFormatter& formatter : options_.inputFormatters)
    text = formatter(text);
  if (options_.maxLength && text.size() > *options_.maxLength && text.size() >= before.size())
    text = before.size() >= *options_.maxLength ? before : text.left(*options_.maxLength);
  return text;
}

void TextFieldNormal::onChanged(const QString& changed) {
  if (showing_ || !controller_)
    return;
  // A multi-line input has no validator: it is formatted here.
  const QString text = multi_ ? format(changed, controller_->text()) : changed;
  if (text != changed)
    showText(text);
  controller_->setText(text);
}

void TextFieldNormal::showText(const QString& text) {
  const QScopedValueRollback showing(showing_, true);
  if (line_ && line_->text() != text) {
    const int cursor = line_->cursorPosition();
    line_->setText(text);
    line_->setCursorPosition(qMin(cursor, text.size()));
  }
  if (multi_ && multiText() != text) {
    QTextCursor cursor = multi_->textCursor();
    const int position = cursor.position();
    multi_->setPlainText(text);
    cursor = multi_->textCursor();
    cursor.setPosition(qMin(position, static_cast<int>(text.size())));
    multi_->setTextCursor(cursor);
  }
  fitHeight();
}

// What was typed: the plain text would turn a no-break space into a blank. Paragraphs and
// lines within one are both line breaks.
QString TextFieldNormal::multiText() const {
  QString text = multi_->document()->toRawText();
  for (QChar& c : text) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
      c = u'\n';
  }
  return text;
}

void TextFieldNormal::changeEvent(QEvent* event) {
  FormField::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange)
    followDirection();
}

// A new width wraps the lines anew; the height follows once the edit has laid them out.
// A field that grows to its text has nothing of its own to scroll: the wheel goes on to
// what holds it.
bool TextFieldNormal::eventFilter(QObject* watched, QEvent* event) {
  if (multi_ && watched == multi_->viewport()) {
    if (event->type() == QEvent::Resize)
      QMetaObject::invokeMethod(this, &TextFieldNormal::fitHeight, Qt::QueuedConnection);
    if (event->type() == QEvent::Wheel && !options_.maxLines) {
      event->ignore();
      return true;
    }
  }
  return FormField::eventFilter(watched, event);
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

// A multi-line field is as tall as its lines, up to `maxLines` when that is set: the edit
// then needs no scrolling of its own, and its first line stays at the top.
void TextFieldNormal::fitHeight() {
  if (!multi_)
    return;
  // Blocks out of sight are laid out only on demand.
  auto* layout = qobject_cast<QPlainTextDocumentLayout*>(multi_->document()->documentLayout());
  if (!layout)
    return;
  const qreal lineHeight = multi_->fontMetrics().lineSpacing();
  qreal height = 0;
  int lines = 0;
  for (QTextBlock block = multi_->document()->begin(); block.isValid(); block = block.next()) {
    layout->ensureBlockLayout(block);
    const int blockLines = qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    if (options_.maxLines && lines + blockLines > *options_.maxLines) {
      height += (*options_.maxLines - lines) * lineHeight;
      lines = *options_.maxLines;
      break;
    }
    lines += blockLines;
    height += layout->blockBoundingRect(block).height();
  }
  const bool limited = options_.maxLines && lines >= *options_.maxLines;
  multi_->setVerticalScrollBarPolicy(limited ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // The edit counts the top margin besides the blocks, and one pixel more.
  const int margins = multi_->contentsMargins().top() + multi_->contentsMargins().bottom();
  multi_->setFixedHeight(qCeil(height + multi_->document()->documentMargin()) + 2 + margins);
  if (!limited)
    multi_->verticalScrollBar()->setValue(0);
}
