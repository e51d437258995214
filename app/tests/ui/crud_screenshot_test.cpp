#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <iostream>

#include "core/admin_session.h"
#include "database/city_database.h"
#include "database/contract_database.h"
#include "database/credit_database.h"
#include "database/form_model_database.h"
#include "home_test_window.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/list_pages/annual_trading_levels/annual_trading_levels_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/contract_documents/contract_documents_page.h"
#include "pages/list_pages/contracts/contracts_page.h"
#include "pages/list_pages/credits/credits_page.h"
#include "pages/list_pages/form_models/form_models_page.h"
#include "r.h"
#include "tests/core/database_fixture.h"
#include "theme.h"
#include "wait.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/text_field_normal.h"

// Renders a county's editor, opened from its list on the home page, in view and in edit
// mode, and keeps the pictures beside the test run for a person to look at.
namespace {

bool fadesEnded(QWidget* root);

// Signs in, themes the application as it runs, and puts the theme back afterwards.
class CrudScreenshotTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    styleSheet_ = qApp->styleSheet();
    font_ = QApplication::font();
    palette_ = QApplication::palette();
    Theme::apply(*qApp);
    auto admin = std::make_shared<UserAdmin>();
    admin->firstName = "زهرا";
    admin->lastName = "کاظمی";
    AdminSession::signIn(admin);
  }

  void TearDown() override {
    qApp->setStyleSheet(styleSheet_);
    QApplication::setFont(font_);
    QApplication::setPalette(palette_);
    DatabaseTest::TearDown();
  }

  // The register's editor pushed from its list, once its fade has ended: for the first
  // listed record when `row`, else to add.
  template <class Page, class View>
  View* openEditor(HomeTestWindow& ui, const QString& entry, bool row) {
    ui.choose(entry);
    auto* page = dynamic_cast<Page*>(ui.content());
    if (!page)
      return nullptr;
    if (row)
      page->cubit().onItemTap(page->cubit().itemsInDatabase()->front());
    else
      page->cubit().onAddTap();
    if (!eventually([&] { return dynamic_cast<View*>(ui.content()) != nullptr; }))
      return nullptr;
    if (!eventually([&] { return fadesEnded(ui.app()); }))
      return nullptr;
    return dynamic_cast<View*>(ui.content());
  }

  static void save(HomeTestWindow& ui, const char* file) {
    QApplication::processEvents();
    const QString path = QDir::current().absoluteFilePath(file);
    EXPECT_TRUE(ui.app()->grab().toImage().save(path));
    std::cout << "editor screenshot " << path.toStdString() << std::endl;
  }

 private:
  QString styleSheet_;
  QFont font_;
  QPalette palette_;
};

bool fadesEnded(QWidget* root) {
  for (auto* w : root->findChildren<QWidget*>())
    if (qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect()))
      return false;
  return true;
}

TEST_F(CrudScreenshotTest, CityEditorInViewAndEditMode) {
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
}

TEST_F(CrudScreenshotTest, CreditEditorInEditMode) {
  auto credit = std::make_shared<Credit>();
  credit->type = QStringLiteral("عمرانی");
  credit->supplyPlace = QStringLiteral("کاویرایی");
  credit->group = QStringLiteral("اوراق خزانه");
  credit->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
  db<CreditDatabase>()->add(credit);
  HomeTestWindow ui({1280, 800});
  auto* view = openEditor<CreditsPage, CreditCrudView>(ui, R::strings().credits, true);
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(view->crudTemplate()->findChild<QWidget*>("crudEdit"), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return view->crudTemplate()->findChild<QWidget*>("crudSave"); }));
  save(ui, "credit_editor_edit.png");
}

TEST_F(CrudScreenshotTest, FormEditorWithALongContentScrolled) {
  auto form = std::make_shared<FormModel>();
  form->name = QStringLiteral("فرم صورت وضعیت");
  form->usage = QStringLiteral("پیمانکاران");
  QString content;
  for (int i = 1; i <= 40; ++i)
    content += QStringLiteral("بند %1: شرح کار و مقادیر برآورد شده\n").arg(i);
  form->content = content.trimmed();
  form->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
  db<FormModelDatabase>()->add(form);
  HomeTestWindow ui({1280, 800});
  auto* view = openEditor<FormModelsPage, FormModelCrudView>(ui, R::strings().formModels, true);
  ASSERT_NE(view, nullptr);
  auto* scroll = view->findChild<QScrollArea*>("crudScroll");
  ASSERT_NE(scroll, nullptr);
  ASSERT_TRUE(eventually([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
  save(ui, "form_editor_scrolled.png");
}

TEST_F(CrudScreenshotTest, TradingLevelEditorWithTheSmallLevelChosen) {
  HomeTestWindow ui({1280, 800});
  auto* view = openEditor<AnnualTradingLevelsPage, AnnualTradingLevelCrudView>(
      ui, R::strings().annualTradingLevels, false);
  ASSERT_NE(view, nullptr);
  QComboBox* level = qobject_cast<CustomDropDownField*>(view->field("tradingLevel"))->comboBox();
  view->controller("year")->setText("1402");
  view->controller("price")->setText("25000");
  level->setCurrentIndex(level->findText(QStringLiteral("کوچک")));
  ASSERT_EQ(view->field("price")->labelText(), QStringLiteral("میلیون ریال (کف)"));
  save(ui, "trading_level_editor_small.png");
}

TEST_F(CrudScreenshotTest, ContractEditorHeldInTrust) {
  HomeTestWindow ui({1280, 800});
  auto* view = openEditor<ContractsPage, ContractCrudView>(ui, R::strings().contracts, false);
  ASSERT_NE(view, nullptr);
  qobject_cast<CustomDropDownField*>(view->field("firstType"))
      ->comboBox()
      ->setCurrentIndex(1);  // "امانی"
  ASSERT_NE(view->field("thirdType"), nullptr);
  ASSERT_TRUE(view->field("thirdType")->isVisibleTo(view));
  save(ui, "contract_editor_in_trust.png");
}

// The open list of a drop-down is a window of its own: it is drawn over the editor where
// it stands on the screen.
TEST_F(CrudScreenshotTest, ContractDocumentEditorWithItsTypesOpen) {
  for (const char* type : {"امانی", "پیمانی", "امانی"}) {
    auto contract = std::make_shared<Contract>();
    contract->firstType = QString::fromUtf8(type);
    contract->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
    db<ContractDatabase>()->add(contract);
  }
  HomeTestWindow ui({1200, 600});  // the window's smallest size
  auto* view = openEditor<ContractDocumentsPage, ContractDocumentCrudView>(
      ui, R::strings().contractDocuments, false);
  ASSERT_NE(view, nullptr);
  view->controller("name")->setText(QStringLiteral("صورتجلسه تحویل موقت"));
  QComboBox* types =
      qobject_cast<CustomDropDownField*>(view->field("contractFirstType"))->comboBox();
  types->setCurrentIndex(1);  // the current choice shows highlighted in the open list
  types->showPopup();
  QWidget* popup = types->view()->window();
  ASSERT_TRUE(eventually([&] { return popup->isVisible(); }));
  QApplication::processEvents();
  QImage shot = ui.app()->grab().toImage();
  {
    QPainter painter(&shot);
    painter.drawPixmap(ui.app()->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
  }
  const QString path = QDir::current().absoluteFilePath("contract_document_editor_types.png");
  EXPECT_TRUE(shot.save(path));
  std::cout << "editor screenshot " << path.toStdString() << std::endl;
  types->hidePopup();
}

}  // namespace
