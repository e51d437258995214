#pragma once

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

// The field rules of every form (editors, registration, sign-in) and the one definition of
// "blank" that the forms trim by. A rule takes the field's value (none for a drop-down with
// nothing chosen) and gives none when it is valid, else the message shown under the field.
class Validators {
 public:
  using Value = std::optional<QString>;
  using Message = std::optional<QString>;
  using Rule = std::function<Message(const Value&)>;

  Validators() = delete;

  // Blanks: the Unicode White_Space characters and U+FEFF.
  static bool isBlankCharacter(QChar c);
  // The text without blanks at either end.
  static QString trimBlanks(const QString& text);
  // True when nothing but blanks (or nothing at all) is left after trimming.
  static bool isBlank(const QString& text);

  // R: a blank text is refused; none is valid.
  static Message notBlank(const Value& value);
  // N: only the empty text is refused; none and a text of blanks are valid.
  static Message notEmpty(const Value& value);
  // D: none or the empty text is refused.
  static Message choiceRequired(const Value& value);
  // T: none is valid; a blank text is refused, then a text (as typed) that is not a date
  // year/month/day with years 1300 to 1499.
  static Message date(const Value& value);
  // U: none or a blank text is refused, then a text with a Persian character.
  static Message username(const Value& value);
  // P: none or blank; fewer than 8 UTF-16 code units as typed; a Persian character; any
  // white space.
  static Message password(const Value& value);
  // A: every value is valid.
  static Message acceptAll(const Value& value);
};
