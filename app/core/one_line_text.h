#pragma once

#include <QChar>
#include <QString>

// The text of a one-line input. A line edit draws line breaks and the other control
// characters but tab as blanks; a one-line field turns each into a blank itself, so that
// what it holds, and what is stored, is what it shows.
class OneLineText {
 public:
  OneLineText() = delete;

  // Line feed, carriage return and the other characters below U+0020 but tab, the line and
  // paragraph separators U+2028 and U+2029, and the object replacement character U+FFFC.
  static bool isShownAsBlank(QChar c);
  // `text` with each such character replaced by one blank; nothing else changes.
  static QString of(const QString& text);
};
