/*
 * Checks administrator form texts: each validator returns the message to show, or nothing when the
 * value passes. username and password run notBlank first, so a missing or blank value reports the
 * empty-field message before any other rule. Each later check returns at its first failure, and
 * both rely on the two shared helpers defined here.
 */
#include "pages/admin_validators.h"

#include "r.h"

namespace AdminValidators {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

bool isWhiteSpace(QChar c) {
  return c.isSpace() || c.unicode() == kByteOrderMark;
}

bool isPersian(char16_t c) {
  switch (c) {
    case 0x0622:
    case 0x0627:
    case 0x0628:
    case 0x067E:
    case 0x062A:
    case 0x062B:
    case 0x062C:
    case 0x0686:
    case 0x062D:
    case 0x062E:
    case 0x062F:
    case 0x0630:
    case 0x0631:
    case 0x0632:
    case 0x0698:
    case 0x0641:
    case 0x0642:
    case 0x06A9:
    case 0x06AF:
    case 0x0644:
    case 0x0645:
    case 0x0646:
    case 0x0648:
    case 0x0647:
    case 0x06CC:
    case 0x064B:
    case 0x064E:
    case 0x064F:
    case 0x0650:
    case 0x200C:
      return true;
    default:
      // Beyond the listed code points, two whole ranges also count as matches.
      return (c >= 0x0633 && c <= 0x063A) || (c >= 0x06F0 && c <= 0x06F9);
  }
}

}  // namespace

QString trimmed(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  // The two loops meet at most at begin == end, so an all-blank text gives an empty string.
  while (begin < end && isWhiteSpace(text[begin]))
    ++begin;
  while (end > begin && isWhiteSpace(text[end - 1]))
    --end;
  return text.mid(begin, end - begin);
}

bool containsPersian(const QString& text) {
  for (QChar c : text)
    if (isPersian(c.unicode()))
      return true;
  return false;
}

std::optional<QString> notBlank(const std::optional<QString>& value) {
  if (!value || trimmed(*value).isEmpty())
    return R::strings().fillEmptyField;
  return std::nullopt;
}

std::optional<QString> username(const std::optional<QString>& value) {
  if (auto blank = notBlank(value))
    return blank;
  if (containsPersian(*value))
    return R::strings().mustBeEnglish;
  return std::nullopt;
}

std::optional<QString> password(const std::optional<QString>& value) {
  if (auto blank = notBlank(value))
    return blank;
  // Counted before trimming, in UTF-16 units: "  abcdef" is 8 long and passes here, then fails the
  // white-space check below.
  if (value->size() < 8)
    return R::strings().atLeast8Characters;
  if (containsPersian(*value))
    return R::strings().mustBeEnglish;
  for (QChar c : *value)
    if (isWhiteSpace(c))
      return R::strings().mustNotHaveSpaces;
  return std::nullopt;
}

}  // namespace AdminValidators
