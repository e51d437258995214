/*
 * Checks each Validators rule, which maps an optional text to an optional error message, with
 * nullopt meaning accepted. It also checks blank trimming and the PersianText character tests. The
 * tables fix which characters count as blank, which count as Persian, and the order in which the
 * password checks run.
 */
#include "core/validators.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/persian_text.h"

namespace {

// The expected messages are compared verbatim, so any change to a rule's wording must also change
// these.
const QString kFill = QStringLiteral("جای خالی را پر کنید");
const QString kInvalidDate = QStringLiteral("تاریخ وارد شده معتبر نیست");
const QString kEnglish = QStringLiteral("ورودی باید انگلیسی باشد");
const QString kShort = QStringLiteral("ورودی باید حداقل 8 حرف باشد");
const QString kSpaces = QStringLiteral("ورودی نباید فاصله داشته باشد");

struct RuleCase {
  const char* what;
  std::optional<QString> value;
  std::optional<QString> message;
};

void expectRule(const Validators::Rule& rule, const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    EXPECT_EQ(rule(c.value), c.message) << c.what;
  }
}

// Wraps one UTF-16 unit, used where a lone character such as U+200C is clearer than a literal.
QString u(char16_t c) {
  return QString(QChar(c));
}

TEST(Validators, NotBlank) {
  // Missing text passes. Text made only of blanks fails, where blanks include tab, no-break space,
  // byte-order mark, ideographic space, next line and line separator, but not the zero-width
  // non-joiner.
  expectRule(Validators::notBlank,
             {
                 {"none", std::nullopt, std::nullopt},
                 {"empty", QString(), kFill},
                 {"spaces", QStringLiteral("   "), kFill},
                 {"tab, line feed, no-break space", QStringLiteral("\t\n\u00A0"), kFill},
                 {"byte-order mark and ideographic space", QStringLiteral("\uFEFF\u3000"), kFill},
                 {"next line and line separator", QStringLiteral("\u0085\u2028"), kFill},
                 {"a word inside blanks", QStringLiteral("  تهران  "), std::nullopt},
                 {"zero-width non-joiner is no blank", u(u'\u200C'), std::nullopt},
             });
}

TEST(Validators, NotEmpty) {
  // Only the empty string fails; blanks count as content here.
  expectRule(Validators::notEmpty, {
                                       {"none", std::nullopt, std::nullopt},
                                       {"empty", QString(), kFill},
                                       {"blanks only", QStringLiteral("   "), std::nullopt},
                                       {"digits", QStringLiteral("1402"), std::nullopt},
                                   });
}

TEST(Validators, ChoiceRequired) {
  // Unlike notBlank, no value at all is refused, since nothing was chosen.
  expectRule(Validators::choiceRequired, {
                                             {"nothing chosen", std::nullopt, kFill},
                                             {"empty", QString(), kFill},
                                             {"a choice", QStringLiteral("بزرگ"), std::nullopt},
                                         });
}

TEST(Validators, Date) {
  // Missing text passes and blank text gets kFill. Anything else must be ASCII digits with no
  // leading zeros, a year from 1300 to 1499 and no surrounding blanks, or it gets kInvalidDate.
  expectRule(Validators::date,
             {
                 {"none", std::nullopt, std::nullopt},
                 {"blank", QStringLiteral("  "), kFill},
                 {"plain date", QStringLiteral("1400/4/23"), std::nullopt},
                 {"last day of a year", QStringLiteral("1300/12/31"), std::nullopt},
                 {"day 31 in any month", QStringLiteral("1499/12/31"), std::nullopt},
                 {"leading zero", QStringLiteral("1400/04/23"), kInvalidDate},
                 {"year 1500", QStringLiteral("1500/1/1"), kInvalidDate},
                 {"month 13", QStringLiteral("1400/13/1"), kInvalidDate},
                 {"day 32", QStringLiteral("1400/4/32"), kInvalidDate},
                 {"blank before", QStringLiteral(" 1400/4/23"), kInvalidDate},
                 {"blank after", QStringLiteral("1400/4/23 "), kInvalidDate},
                 {"final line break", QStringLiteral("1400/4/23\n"), kInvalidDate},
                 {"Persian digits", QStringLiteral("۱۴۰۰/۴/۲۳"), kInvalidDate},
             });
}

TEST(Validators, Username) {
  // Latin text with inner blanks passes. One Persian character, including a Persian digit, alef
  // with madda or the zero-width non-joiner, gives kEnglish, while the Arabic yeh, the Arabic kaf
  // and Arabic-Indic digits do not count as Persian.
  expectRule(Validators::username,
             {
                 {"none", std::nullopt, kFill},
                 {"blank", QStringLiteral(" \uFEFF "), kFill},
                 {"Latin with a blank inside", QStringLiteral("ali reza"), std::nullopt},
                 {"one Persian letter", QStringLiteral("ali\u06A9"), kEnglish},
                 {"one Persian digit", QStringLiteral("ali\u06F5"), kEnglish},
                 {"zero-width non-joiner", QStringLiteral("ali\u200Creza"), kEnglish},
                 {"alef with madda", QStringLiteral("\u0622"), kEnglish},
                 {"Arabic yeh only", QStringLiteral("ali\u064A"), std::nullopt},
                 {"Arabic kaf only", QStringLiteral("ali\u0643"), std::nullopt},
                 {"Arabic-Indic digit", QStringLiteral("ali\u0665"), std::nullopt},
             });
}

TEST(Validators, Password) {
  // The checks run in order. Blank text gives kFill, and fewer than eight characters gives kShort
  // even for Persian text. Next, any Persian character gives kEnglish even when a blank is also
  // present. Only then does a blank anywhere, counted before any trimming, give kSpaces. Next line
  // (U+0085) is not refused here, although notBlank treats it as blank.
  expectRule(Validators::password,
             {
                 {"none", std::nullopt, kFill},
                 {"eight blanks", QStringLiteral("        "), kFill},
                 {"seven Latin", QStringLiteral("abcdefg"), kShort},
                 {"seven Persian: length comes first", QStringLiteral("آبپتثجچ"), kShort},
                 {"exactly eight", QStringLiteral("abcd1234"), std::nullopt},
                 {"seven and a trailing space", QStringLiteral("abcdefg "), kSpaces},
                 {"a leading blank and seven", QStringLiteral(" abcdefg"), kSpaces},
                 {"a blank inside", QStringLiteral("abcd efg"), kSpaces},
                 {"a byte-order mark inside", QStringLiteral("abcd\uFEFFefg"), kSpaces},
                 {"a no-break space inside", QStringLiteral("abcd\u00A0efg"), kSpaces},
                 {"a Persian letter", QStringLiteral("abcdefg\u0628"), kEnglish},
                 {"Persian before white space", QStringLiteral("abc defg\u06F1"), kEnglish},
                 {"zero-width non-joiner is Persian", QStringLiteral("abcdefg\u200C"), kEnglish},
                 {"next line is not refused", QStringLiteral("abcd\u0085efg"), std::nullopt},
                 {"Arabic yeh", QStringLiteral("abcdefg\u064A"), std::nullopt},
             });
}

TEST(Validators, AcceptAll) {
  expectRule(Validators::acceptAll, {
                                        {"none", std::nullopt, std::nullopt},
                                        {"empty", QString(), std::nullopt},
                                        {"anything", QStringLiteral(" x "), std::nullopt},
                                    });
}

TEST(Validators, TrimBlanks) {
  struct Case {
    QString text;
    QString trimmed;
  };
  // Blanks at both ends are removed, including byte-order mark, no-break space, ideographic space
  // and paragraph separator, while zero-width non-joiners stay; isBlank must agree, being true
  // exactly when nothing is left.
  const std::vector<Case> cases = {
      {QStringLiteral("  تهران  "), QStringLiteral("تهران")},
      {QStringLiteral("\uFEFF\u00A0a b\u3000\u2029"), QStringLiteral("a b")},
      {QStringLiteral("\u200Cx\u200C"), QStringLiteral("\u200Cx\u200C")},
      {QStringLiteral(" \t\n "), QString()},
      {QString(), QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Validators::trimBlanks(c.text), c.trimmed) << c.text.toStdString();
    EXPECT_EQ(Validators::isBlank(c.text), c.trimmed.isEmpty()) << c.text.toStdString();
  }
}

TEST(PersianText, CharacterSet) {
  // Persian characters are the listed letters, the Persian digits U+06F0 to U+06F9, four marks and
  // the zero-width non-joiner; Arabic-only forms such as the yeh, the kaf, hamza forms,
  // Arabic-Indic digits, U+064C, U+0651 and U+061F are not.
  const QString letters = QStringLiteral("اآبپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی");
  for (const QChar c : letters)
    EXPECT_TRUE(PersianText::isPersianCharacter(c)) << static_cast<int>(c.unicode());
  for (char16_t c = u'\u06F0'; c <= u'\u06F9'; ++c)
    EXPECT_TRUE(PersianText::isPersianCharacter(QChar(c))) << static_cast<int>(c);
  for (char16_t c : {u'\u064B', u'\u064E', u'\u064F', u'\u0650', u'\u200C'})
    EXPECT_TRUE(PersianText::isPersianCharacter(QChar(c))) << static_cast<int>(c);

  for (char16_t c : {u'\u064A', u'\u0643', u'\u0623', u'\u0625', u'\u0621', u'\u0660', u'\u0669',
                     u'\u064C', u'\u0651', u'\u061F', u'a', u'1', u' '})
    EXPECT_FALSE(PersianText::isPersianCharacter(QChar(c))) << static_cast<int>(c);
}

TEST(PersianText, WholeTextAndContains) {
  struct Case {
    QString text;
    bool whole;
    bool contains;
  };
  // isPersian needs at least one Persian character and otherwise allows only blanks, Persian
  // digits and punctuation such as quotes, brackets, plus, dot and U+061F; guillemets, Latin
  // digits or a non-Persian letter make it false. containsPersian needs only one Persian
  // character, so "علي" qualifies through its first letters.
  const std::vector<Case> cases = {
      {QStringLiteral("تهران"), true, true},
      {QStringLiteral("«تهران»"), false, true},
      {QStringLiteral("\"شهر (مرکز)\" + ۱۲."), true, true},
      {QStringLiteral("آیا؟"), true, true},
      {QStringLiteral("\uFEFF تهران\u00A0"), true, true},
      {QStringLiteral("تهران1"), false, true},
      {QStringLiteral("بابل (مرکز)"), true, true},
      {QStringLiteral("می\u200Cرود"), true, true},
      {QStringLiteral("\u064A\u0627"), false, true},  // Arabic yeh
      {QStringLiteral("\u0643"), false, false},       // Arabic kaf
      {QStringLiteral("  "), false, false},
      {QStringLiteral("علي"), false, true},
      {QStringLiteral(" . ( ) "), false, false},
      {QString(), false, false},
      {QStringLiteral("Tehran"), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PersianText::isPersian(c.text), c.whole) << c.text.toStdString();
    EXPECT_EQ(PersianText::containsPersian(c.text), c.contains) << c.text.toStdString();
  }
}

}  // namespace
