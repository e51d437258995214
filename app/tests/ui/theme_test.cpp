/*
 * Checks the theme's derived values and the main window: the swatch MyApp generates from the
 * primary green and the one Theme caches, the tint and shade channel functions at factors 0 and 1,
 * the theme's font name reaching the shipped family, and the window's minimum size and first page.
 */
#include "theme.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>

#include "my_app.h"
#include "platform/navigator.h"

namespace {

TEST(ThemeTest, SwatchOfThePrimaryColour) {
  const auto swatch = MyApp::generateMaterialColor(QColor(0x2E, 0x7D, 0x32));
  EXPECT_EQ(swatch.value(50).rgba(), 0xFFEAF2EBu);   // blue 234.5 rounds up to 235
  EXPECT_EQ(swatch.value(600).rgba(), 0xFF29702Du);  // green step 12.5 rounds up to 13
  EXPECT_EQ(swatch.value(500).rgba(), 0xFF2E7D32u);
  EXPECT_EQ(swatch.size(), 10);
  // Theme::primary is this same green, so its cached swatch must equal the one made here.
  EXPECT_EQ(Theme::primarySwatch(), swatch);
}

TEST(ThemeTest, ChannelFunctionsAtTheEndsOfTheirFactor) {
  for (int v : {0, 1, 46, 128, 254, 255}) {
    EXPECT_EQ(MyApp::tintValue(v, 0), v);
    EXPECT_EQ(MyApp::shadeValue(v, 0), v);
    EXPECT_EQ(MyApp::tintValue(v, 1), 255);
    EXPECT_EQ(MyApp::shadeValue(v, 1), 0);
  }
  // Tinting keeps no alpha: a colour with alpha 7 comes back opaque.
  EXPECT_EQ(MyApp::tintColor(QColor(10, 20, 30, 7), 0).alpha(), 255);
}

TEST(ThemeTest, IranSansReachesTheShippedFont) {
  Theme::installFonts();
  QLabel label("نرم افزار مالی");
  label.setFont(Theme::displayLarge().font());
  EXPECT_EQ(QFontInfo(label.font()).family(), "Vazirmatn");
  EXPECT_EQ(Theme::displayLarge().font().pixelSize(), 20);
  EXPECT_EQ(Theme::displayLarge().font().weight(), QFont::Bold);
}

TEST(ThemeTest, TheWindowKeepsItsMinimumSizeAndShowsItsFirstPage) {
  auto* first = new QLabel("first");
  MyApp app(first);
  app.resize(300, 200);
  // The 300 by 200 asked for is below the minimum, so the window stays at least 1200 by 600.
  EXPECT_GE(app.width(), 1200);
  EXPECT_GE(app.height(), 600);
  EXPECT_EQ(app.minimumSize(), QSize(1200, 600));
  EXPECT_EQ(app.rootNavigator()->currentPage(), first);
  EXPECT_EQ(MyApp::context(), &app);
  EXPECT_EQ(app.layoutDirection(), Qt::LeftToRight);
}

}  // namespace
