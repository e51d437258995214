#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <iostream>

#include "core/admin_session.h"
#include "database/city_database.h"
#include "home_test_window.h"
#include "pages/list_pages/cities/cities_page.h"
#include "tests/core/database_fixture.h"
#include "theme.h"
#include "themed_app.h"
#include "wait.h"
#include "widgets/home_app_bar.h"
#include "widgets/list_page_template.h"
#include "widgets/paginated_table.h"

// Renders the home page as a user sees it, with the theme on, and keeps the picture in the
// build folder ("home_page.png" beside the test run) for a person to look at.
namespace {

const char* const kCities[] = {
    "تهران",  "مشهد",  "اصفهان", "شیراز",    "تبریز", "کرج",  "قم",     "اهواز",    "کرمانشاه",
    "ارومیه", "رشت",   "زاهدان", "همدان",    "کرمان", "یزد",  "اردبیل", "بندرعباس", "اراک",
    "زنجان",  "سنندج", "قزوین",  "خرم آباد", "گرگان", "ساری", "بجنورد"};

class HomeScreenshotTest : public DatabaseTest {};

TEST_F(HomeScreenshotTest, SecondPageOfTheCitiesWithTheChosenEntryInTheSecondaryColour) {
  ThemedApp themed;
  auto admin = std::make_shared<UserAdmin>();
  admin->firstName = "زهرا";
  admin->lastName = "کاظمی";
  admin->isAdmin = true;
  AdminSession::signIn(admin);
  int n = 0;
  for (const char* name : kCities) {
    auto city = std::make_shared<City>();
    city->name = QString::fromUtf8(name);
    city->createdAt = QStringLiteral("2024-05-01 10:00:%1.000000").arg(++n, 2, 10, QChar('0'));
    db<CityDatabase>()->add(city);
  }

  HomeTestWindow ui({1280, 800});
  ui.choose("شهرستان ها");
  auto* page = dynamic_cast<CitiesPage*>(ui.content());
  ASSERT_TRUE(page && page->listTemplate() && page->listTemplate()->table());
  PaginatedTable* table = page->listTemplate()->table();
  QTest::mouseClick(table->findChild<QToolButton*>("nextPage"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(table->firstRowIndex(), 10);
  // Newest first: the second page begins with the eleventh newest.
  const QAbstractItemModel* model = table->view()->model();
  EXPECT_EQ(model->index(0, 1).data().toString(), QString::fromUtf8(kCities[24 - 10]));

  // Every fade has ended (pages rest without an opacity effect).
  ASSERT_TRUE(eventually([&] {
    for (auto* w : ui.app()->findChildren<QWidget*>())
      if (qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect()))
        return false;
    return true;
  }));
  const QImage shot = ui.app()->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(1280, 800));
  const QString file = QDir::current().absoluteFilePath("home_page.png");
  EXPECT_TRUE(shot.save(file));
  std::cout << "home page screenshot: " << file.toStdString() << std::endl;

  // Inside each surface, clear of its text: the chosen entry is filled, the others are not.
  auto surfaceColour = [&](const QString& title) {
    MenuButton* button = ui.drawer()->entry(title);
    const QRect s = button->surfaceRect();
    const QPoint at = button->mapTo(ui.app(), QPoint(s.left() + 16, s.center().y()));
    return shot.pixelColor(at);
  };
  EXPECT_EQ(surfaceColour("شهرستان ها"), Theme::secondary);
  EXPECT_EQ(surfaceColour("بخشنامه ها"), Theme::background);
  // The bar runs across the top in the primary colour; the drawer lies at the right.
  EXPECT_EQ(shot.pixelColor(640, 4), Theme::primary);
  EXPECT_GT(ui.drawer()->mapTo(ui.app(), QPoint()).x(), 900);

  // The administrator's menu, opened.
  QMenu* menu = ui.home()->appBar()->adminMenu();
  QPushButton* dropDown = ui.home()->appBar()->adminMenuButton();
  menu->popup(dropDown->mapToGlobal(QPoint(0, dropDown->height())));
  ASSERT_TRUE(eventually([&] { return menu->isVisible(); }));
  const QImage opened = menu->grab().toImage();
  EXPECT_TRUE(opened.save(QDir::current().absoluteFilePath("home_page_menu.png")));
  EXPECT_EQ(opened.pixelColor(opened.width() / 2, 8), Theme::secondary);
  menu->hide();
}

}  // namespace
