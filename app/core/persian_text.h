#pragma once

#include <QChar>
#include <QString>

// The Persian-text tests over one character set: the 32 Persian letters, U+0622, the Persian
// digits U+06F0 to U+06F9, the marks U+064B, U+064E, U+064F, U+0650 and the zero-width
// non-joiner U+200C. Arabic yeh and kaf (U+064A, U+0643), other hamza forms and the
// Arabic-Indic digits are not in it.
class PersianText {
 public:
  PersianText() = delete;

  static bool isPersianCharacter(QChar c);
  // True when the text holds at least one character of the set.
  static bool containsPersian(const QString& text);
  // The whole-text form: once double quotes, U+0027 to U+002B, the Persian question mark,
  // blanks and full stops are removed, what is left is not empty and made only of the set.
  static bool isPersian(const QString& text);
};
