#pragma once

#include <QString>
#include <optional>

// The form checks of the administrators' texts: registration, sign-in and the
// administrator's editor apply the same rules.
namespace AdminValidators {

// White space at both ends removed, U+FEFF counted as white space.
QString trimmed(const QString& text);
// True when the text holds one of the Persian letters, digits or marks, or a ZWNJ.
bool containsPersian(const QString& text);

// "جای خالی را پر کنید" for nothing or a blank text.
std::optional<QString> notBlank(const std::optional<QString>& value);
// Not blank; English only.
std::optional<QString> username(const std::optional<QString>& value);
// Not blank; at least 8 characters as typed; English only; no white space.
std::optional<QString> password(const std::optional<QString>& value);

}  // namespace AdminValidators
