/*
 * Turns each character a line edit draws as a blank into U+0020, one for one, so the length and
 * all other characters stay as they were.
 */
#include "core/one_line_text.h"

bool OneLineText::isShownAsBlank(QChar c) {
  const char16_t u = c.unicode();
  return (u < 0x20 && u != u'\t') || u == QChar::LineSeparator || u == QChar::ParagraphSeparator ||
         u == QChar::ObjectReplacementCharacter;
}

QString OneLineText::of(const QString& text) {
  QString line = text;
  for (QChar& c : line) {
    if (isShownAsBlank(c))
      c = u' ';
  }
  return line;
}
