/*
 * Implements the form field rules on top of a single blank test. Each rule gives the shared
 * empty-field message, a specific message from the string resources, or none. The checks run in a
 * fixed order, so a value gets only the first message that applies. The Persian test comes from
 * PersianText.
 */
#include "core/validators.h"

#include "core/persian_text.h"
#include "r.h"
#include "utils.h"

namespace {

constexpr qsizetype kMinimumPasswordLength = 8;

// The white space a password may not hold. Unlike blanks it leaves out U+0085, which
// the password rule does not refuse.
bool isPasswordSpace(QChar c) {
  return c.unicode() != u'\u0085' && Validators::isBlankCharacter(c);
}

Validators::Message fillEmptyField() {
  return R::strings().fillEmptyField;
}

}  // namespace

bool Validators::isBlankCharacter(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= u'\t' && u <= u'\r') || (u >= u'\u2000' && u <= u'\u200A'))
    return true;
  switch (u) {
    case u' ':
    case u'\u0085':
    case u'\u00A0':
    case u'\u1680':
    case u'\u2028':
    case u'\u2029':
    case u'\u202F':
    case u'\u205F':
    case u'\u3000':
    case u'\uFEFF':
      return true;
    default:
      return false;
  }
}

QString Validators::trimBlanks(const QString& text) {
  // Narrows the range from both ends; for a text made only of blanks, begin meets end and the
  // result is empty.
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isBlankCharacter(text.at(begin)))
    ++begin;
  while (end > begin && isBlankCharacter(text.at(end - 1)))
    --end;
  return text.mid(begin, end - begin);
}

bool Validators::isBlank(const QString& text) {
  for (const QChar c : text) {
    if (!isBlankCharacter(c))
      return false;
  }
  return true;
}

Validators::Message Validators::notBlank(const Value& value) {
  if (value && isBlank(*value))
    return fillEmptyField();
  return std::nullopt;
}

Validators::Message Validators::notEmpty(const Value& value) {
  if (value && value->isEmpty())
    return fillEmptyField();
  return std::nullopt;
}

Validators::Message Validators::choiceRequired(const Value& value) {
  if (!value || value->isEmpty())
    return fillEmptyField();
  return std::nullopt;
}

Validators::Message Validators::date(const Value& value) {
  // The blank check comes first, so "  " gets the empty-field message rather than the invalid-date
  // one.
  if (!value)
    return std::nullopt;
  if (isBlank(*value))
    return fillEmptyField();
  if (!Utils::isTrueDate(*value))
    return R::strings().invalidDate;
  return std::nullopt;
}

Validators::Message Validators::username(const Value& value) {
  if (!value || isBlank(*value))
    return fillEmptyField();
  if (PersianText::containsPersian(*value))
    return R::strings().mustBeEnglish;
  return std::nullopt;
}

Validators::Message Validators::password(const Value& value) {
  if (!value || isBlank(*value))
    return fillEmptyField();
  // The count is taken on the value as typed, so blanks at either end count toward the 8, although
  // the loop below then refuses any white space but U+0085.
  if (value->size() < kMinimumPasswordLength)
    return R::strings().atLeast8Characters;
  if (PersianText::containsPersian(*value))
    return R::strings().mustBeEnglish;
  // Runs last, so a short password that also holds spaces reports its length first.
  for (const QChar c : *value) {
    if (isPasswordSpace(c))
      return R::strings().mustNotHaveSpaces;
  }
  return std::nullopt;
}

Validators::Message Validators::acceptAll(const Value&) {
  return std::nullopt;
}
