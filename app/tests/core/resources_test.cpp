/*
 * Checks the R resource accessors and the static option lists of several models against fixed
 * texts, paths and sizes.
 */
#include <gtest/gtest.h>

#include "models/account.h"
#include "models/annual_trading_level.h"
#include "models/contract.h"
#include "models/credit.h"
#include "models/prepayment.h"
#include "r.h"

TEST(Resources, StringsHold148TextsWithOneTwice) {
  // Strings must consist of exactly 148 QString members, so adding or removing a text breaks the
  // build here first.
  static_assert(sizeof(R::Strings) == 148 * sizeof(QString));
  const R::Strings& text = R::strings();
  // strings() must return the same object on every call.
  EXPECT_EQ(&text, &R::strings());
  EXPECT_EQ(text.appTitle, "نرم افزار مالی");
  EXPECT_EQ(text.accessDenied, "شما به این بخش دسترسی ندارید");
  // name and firstName hold the same text; this is the one text counted twice in the test name.
  EXPECT_EQ(text.name, text.firstName);
  EXPECT_EQ(text.name, "نام");
  EXPECT_EQ(text.deleteText, "حذف");
  EXPECT_EQ(text.add, "اضافه کردن");
  EXPECT_EQ(text.id, "شناسه");
  // U+061F is the Arabic question mark.
  EXPECT_TRUE(text.deleteQuestion.endsWith(QChar(0x061F)));
  EXPECT_TRUE(text.chooseFile.contains("pdf") && text.chooseFile.contains("word"));
  // Both date hints carry the same sample date.
  EXPECT_TRUE(text.registerDateHint.contains("1400/4/23"));
  EXPECT_TRUE(text.dateHint.contains("1400/4/23"));
}

TEST(Resources, SizesAndAssets) {
  EXPECT_EQ(R::size().formFieldWidth, 250.0);
  EXPECT_EQ(R::size().formRowSpacing, 50.0);
  EXPECT_EQ(R::size().formFieldSpacing, 40.0);
  EXPECT_EQ(R::images().monitorImage, "assets/images/monitor_image.png");
  EXPECT_EQ(R::images().logo, "assets/images/logo.png");
  EXPECT_EQ(R::icons().profile, "assets/icons/ic_profile.svg");
  EXPECT_EQ(R::icons().littleArrow, "assets/icons/ic_little_arrow.svg");
  EXPECT_EQ(R::animations().remove, "assets/animations/remove.json");
  EXPECT_EQ(R::animations().accessDenied, "assets/animations/access_denied.json");
}

// Each call must build a new list: appending to the one returned leaves the next call's result
// unchanged.
TEST(OptionLists, TextsInOrderAndANewListOnEveryCall) {
  struct Case {
    QStringList (*options)();
    QStringList expected;
  };
  const Case cases[] = {
      {&Account::getTypes, {"حقیقی", "حقوقی", "کاویرا"}},
      {&AnnualTradingLevel::getTradingLevels, {"بزرگ", "متوسط", "کوچک"}},
      {&Contract::getFirstTypes, {"پیمانی", "امانی"}},
      {&Contract::getSecondTypes, {"سرجمع", "فهرست بهایی", "قراردادی", "فاکتوری"}},
      {&Contract::getThirdTypes, {"مصالح", "دستمزدی"}},
      {&Credit::getTypes, {"عمرانی", "غیر عمرانی"}},
      {&Credit::getSupplyPlaces, {"کاویرایی", "استانی"}},
      {&Credit::getGroups,
       {"جاری", "تملک", "عمرانی", "ساماندهی", "ساید", "اوراق خزانه", "خدمات منابع", "سایر منابع"}},
      {&Prepayment::getContractTitles, {"پروژه", "مشاور", "نظارتی"}},
  };
  for (const Case& c : cases) {
    QStringList first = c.options();
    EXPECT_EQ(first, c.expected);
    first.append("changed");
    EXPECT_EQ(c.options(), c.expected);
  }
}
