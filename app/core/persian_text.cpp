/*
 * Tests characters and texts against the Persian character set by code point. isPersianCharacter
 * adds the digits, the marks, the non-joiner and U+0622 to the letters. containsPersian stops at
 * the first member it finds. isPersian first skips punctuation and blanks, then needs every
 * remaining character to be a member.
 */
#include "core/persian_text.h"

#include "core/validators.h"

namespace {

bool isPersianLetter(char16_t u) {
  // The 24 code points listed here and the 8 in the default range make up the 32 letters.
  switch (u) {
    case u'\u0627':
    case u'\u0628':
    case u'\u067E':
    case u'\u062A':
    case u'\u062B':
    case u'\u062C':
    case u'\u0686':
    case u'\u062D':
    case u'\u062E':
    case u'\u062F':
    case u'\u0630':
    case u'\u0631':
    case u'\u0632':
    case u'\u0698':
    case u'\u0641':
    case u'\u0642':
    case u'\u06A9':
    case u'\u06AF':
    case u'\u0644':
    case u'\u0645':
    case u'\u0646':
    case u'\u0648':
    case u'\u0647':
    case u'\u06CC':
      return true;
    default:
      return u >= u'\u0633' && u <= u'\u063A';  // seen to ghain
  }
}

bool isIgnoredByWholeTextTest(QChar c) {
  const char16_t u = c.unicode();
  return u == u'"' || (u >= u'\'' && u <= u'+') || u == u'\u061F' || u == u'.' ||
         Validators::isBlankCharacter(c);
}

}  // namespace

bool PersianText::isPersianCharacter(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'\u06F0' && u <= u'\u06F9')
    return true;
  switch (u) {
    case u'\u064B':
    case u'\u064E':
    case u'\u064F':
    case u'\u0650':
    case u'\u200C':
    case u'\u0622':
      return true;
    default:
      return isPersianLetter(u);
  }
}

bool PersianText::containsPersian(const QString& text) {
  for (const QChar c : text) {
    if (isPersianCharacter(c))
      return true;
  }
  return false;
}

bool PersianText::isPersian(const QString& text) {
  bool anyLeft = false;
  for (const QChar c : text) {
    if (isIgnoredByWholeTextTest(c))
      continue;
    if (!isPersianCharacter(c))
      return false;
    anyLeft = true;
  }
  // A text that is empty, or holds only skipped characters, is not Persian.
  return anyLeft;
}
