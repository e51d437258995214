/*
 * Tests OneLineText, which makes text fit on one line by putting one blank in place of each UTF-16
 * unit that isShownAsBlank accepts. Because of this, the result keeps the input's length. The
 * first test walks a table of cases, and the second counts every unit that isShownAsBlank accepts.
 */
#include "core/one_line_text.h"

#include <gtest/gtest.h>

namespace {

// A one-unit string from a code, for characters a literal would not show.
QString u(char16_t c) {
  return QString(QChar(c));
}

TEST(OneLineText, EachCharacterShownAsABlankBecomesOneBlank) {
  struct Case {
    const char* what;
    QString text;
    QString line;
  };
  // CR LF becomes two blanks, not one: each unit is replaced on its own, and none is joined or
  // dropped.
  const Case cases[] = {
      {"empty", QString(), QString()},
      {"plain Persian", QStringLiteral("سند قرارداد"), QStringLiteral("سند قرارداد")},
      {"line feed", QStringLiteral("a\nb"), QStringLiteral("a b")},
      {"carriage return and line feed: two blanks", QStringLiteral("a\r\nb"),
       QStringLiteral("a  b")},
      {"line breaks at the ends stay blanks", QStringLiteral("\nab\r"), QStringLiteral(" ab ")},
      {"line separator", "a" + u(0x2028) + "b", QStringLiteral("a b")},
      {"paragraph separator", "a" + u(0x2029) + "b", QStringLiteral("a b")},
      {"object replacement character", "a" + u(0xFFFC) + "b", QStringLiteral("a b")},
      {"nul, bell, vertical tab, form feed, escape, unit separator",
       u(0x00) + u(0x07) + u(0x0B) + u(0x0C) + u(0x1B) + u(0x1F), QStringLiteral("      ")},
      {"tab is kept", QStringLiteral("a\tb"), QStringLiteral("a\tb")},
      {"blank, delete and next line are kept", " " + u(0x7F) + u(0x85), " " + u(0x7F) + u(0x85)},
      {"no-break space and zero-width non-joiner are kept", "می" + u(0x200C) + "خواهم" + u(0xA0),
       "می" + u(0x200C) + "خواهم" + u(0xA0)},
      {"a surrogate pair is kept", QString::fromUcs4(U"\U0001F600"),
       QString::fromUcs4(U"\U0001F600")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OneLineText::of(c.text), c.line);
    // The length is kept in every case, the surrogate pair included, so positions in the line
    // match positions in the text.
    EXPECT_EQ(OneLineText::of(c.text).size(), c.text.size());
  }
}

TEST(OneLineText, ExactlyTheControlCharactersButTabAndTheSeparatorsAreShownAsBlanks) {
  int count = 0;
  // Tries all 65536 UTF-16 units, lone surrogates included, each passed on its own as a QChar.
  for (char32_t u = 0; u <= 0xFFFF; ++u)
    count += OneLineText::isShownAsBlank(QChar(char16_t(u))) ? 1 : 0;
  // 31 is the C0 controls 0x00 to 0x1F without tab; 3 is the line separator, the paragraph
  // separator and the object replacement character. DEL and next line are kept, as in the table
  // above.
  EXPECT_EQ(count, 31 + 3);
  EXPECT_FALSE(OneLineText::isShownAsBlank(u'\t'));
  EXPECT_FALSE(OneLineText::isShownAsBlank(u' '));
  EXPECT_TRUE(OneLineText::isShownAsBlank(u'\n'));
}

}  // namespace
