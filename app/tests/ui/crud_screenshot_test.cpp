#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLineEdit>
#include <iostream>

#include "core/admin_session.h"
#include "database/city_database.h"
#include "home_test_window.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/list_pages/cities/cities_page.h"
#include "r.h"
#include "tests/core/database_fixture.h"
#include "theme.h"
#include "wait.h"
#include "widgets/custom_elevated_icon_button.h"

// Renders a county's editor, opened from its list on the home page, in view and in edit
// mode, and keeps the pictures beside the test run for a person to look at.
namespace {

class CrudScreenshotTest : public DatabaseTest {};

bool fadesEnded(QWidget* root) {
  for (auto* w : root->findChildren<QWidget*>())
    if (qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect()))
      return false;
  return true;
}

TEST_F(CrudScreenshotTest, CityEditorInViewAndEditMode) {
  const QString styleSheet = qApp->styleSheet();
  const QFont font = QApplication::font();
  const QPalette palette = QApplication::palette();
  Theme::apply(*qApp);

  auto admin = std::make_shared<UserAdmin>();
  admin->firstName = "زهرا";
  admin->lastName = "کاظمی";
  AdminSession::signIn(admin);
  auto city = std::make_shared<City>();
  city->name = QStringLiteral("اصفهان");
  city->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
  db<CityDatabase>()->add(city);

  HomeTestWindow ui({1280, 800});
  ui.choose(R::strings().cities);
  auto* page = dynamic_cast<CitiesPage*>(ui.content());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->cubit().itemsInDatabase()->size(), 1u);
  page->cubit().onItemTap(page->cubit().itemsInDatabase()->front());
  ASSERT_TRUE(eventually([&] { return dynamic_cast<CityCrudView*>(ui.content()) != nullptr; }));
  ASSERT_TRUE(eventually([&] { return fadesEnded(ui.app()); }));

  auto* view = ui.content();
  const QImage viewMode = ui.app()->grab().toImage();
  EXPECT_TRUE(viewMode.save(QDir::current().absoluteFilePath("city_editor_view.png")));

  CustomElevatedIconButton* edit = nullptr;
  for (auto* button : view->findChildren<CustomElevatedIconButton*>())
    if (button->accessibleName() == R::strings().edit && button->isVisible())
      edit = button;
  ASSERT_NE(edit, nullptr);
  edit->click();
  ASSERT_TRUE(eventually([&] {
    for (auto* line : view->findChildren<QLineEdit*>())
      if (line->text() == QStringLiteral("اصفهان") && line->isEnabled())
        return true;
    return false;
  }));
  QApplication::processEvents();
  const QImage editMode = ui.app()->grab().toImage();
  const QString file = QDir::current().absoluteFilePath("city_editor_edit.png");
  EXPECT_TRUE(editMode.save(file));
  std::cout << "city editor screenshots beside " << file.toStdString() << std::endl;
  EXPECT_NE(viewMode, editMode);

  qApp->setStyleSheet(styleSheet);
  QApplication::setFont(font);
  QApplication::setPalette(palette);
}

}  // namespace
