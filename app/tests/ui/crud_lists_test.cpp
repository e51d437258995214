#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "database/city_database.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/list_pages/cities/cities_page.h"
#include "platform/navigator.h"
#include "platform/toast_overlay.h"
#include "tests/core/database_fixture.h"
#include "widgets/info_dialog.h"
#include "widgets/text_field_normal.h"

namespace {

// The counties' list with its editor plugged into the list's editor hook.
class WiredCitiesPage : public CitiesPage {
 public:
  using CitiesPage::CitiesPage;

 protected:
  QWidget* buildEditor(bool addMode, const Record& item) override {
    return buildCrudEditor(addMode, item);
  }
};

// The list page on a navigator, the editors pushed over it, over real databases.
class ListEditorTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ServiceLocator::instance().registerSingleton<UserAdmin>(std::make_shared<UserAdmin>());
    for (const char* name : {"شیراز", "یزد"})
      addCity(QString::fromUtf8(name));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(navigator);
    window.resize(1200, 700);
    ToastOverlay::install(&window);
    window.show();
    page = new WiredCitiesPage;
    navigator->push(page);
    QApplication::processEvents();
  }

  void addCity(const QString& name) {
    auto city = std::make_shared<City>();
    city->name = name;
    city->createdAt = QStringLiteral("2023-05-14 09:03:07.%1").arg(++stamp_, 3, 10, QChar('0'));
    db<CityDatabase>()->add(city);
  }

  CityCrudView* editor() const { return dynamic_cast<CityCrudView*>(navigator->currentPage()); }
  QLineEdit* nameInput() const {
    auto* field = editor()->findChild<TextFieldNormal*>("textField:نام شهرستان");
    return qobject_cast<QLineEdit*>(field->editor());
  }
  void press(const char* name) const {
    for (auto* b : editor()->findChildren<QAbstractButton*>(name)) {
      if (!b->isHidden())
        return QTest::mouseClick(b, Qt::LeftButton);
    }
    ADD_FAILURE() << "no button " << name;
  }
  void type(const QString& text) const {
    nameInput()->setFocus();
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, nameInput(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  QStringList listedNames() const {
    QStringList names;
    for (const auto& city : *page->cubit().itemsInDatabase())
      names << city->name.value_or(QString());
    return names;
  }
  std::shared_ptr<City> listed(int index) const {
    return page->cubit().itemsInDatabase()->at(index);
  }

  QWidget window;
  Navigator* navigator = new Navigator(&window);
  WiredCitiesPage* page = nullptr;
  int stamp_ = 0;
};

TEST_F(ListEditorTest, AnAddReloadsTheListWithTheNewRecordFirst) {
  EXPECT_EQ(listedNames(), (QStringList{"یزد", "شیراز"}));
  page->cubit().onAddTap();
  ASSERT_NE(editor(), nullptr);
  type(QStringLiteral(" قم "));
  press("crudAdd");

  EXPECT_EQ(navigator->currentPage(), page);
  EXPECT_EQ(listedNames(), (QStringList{"قم", "یزد", "شیراز"}));
}

TEST_F(ListEditorTest, ASaveChangesTheSameRowInPlace) {
  const auto tapped = listed(1);
  page->cubit().onItemTap(tapped);
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(nameInput()->text(), QStringLiteral("شیراز"));
  press("crudEdit");
  QApplication::processEvents();
  nameInput()->selectAll();
  QTest::keyClick(nameInput(), Qt::Key_Backspace);
  type(QStringLiteral("کرمان"));
  press("crudSave");

  EXPECT_EQ(navigator->currentPage(), page);
  EXPECT_EQ(listedNames(), (QStringList{"یزد", "کرمان"}));
  EXPECT_EQ(listed(1), tapped) << "the list holds the very record the editor saved";
}

TEST_F(ListEditorTest, ADeleteRemovesTheRowAndBackChangesNothing) {
  page->cubit().onItemTap(listed(0));
  press("crudBack");
  EXPECT_EQ(listedNames(), (QStringList{"یزد", "شیراز"}));

  page->cubit().onItemTap(listed(0));
  InfoDialog::setNextAnswer(InfoDialog::Answer::yes);
  press("crudDelete");
  EXPECT_TRUE(QTest::qWaitFor([&] { return navigator->currentPage() == page; }));
  EXPECT_EQ(listedNames(), (QStringList{"شیراز"}));
  EXPECT_EQ(db<CityDatabase>()->getAll().size(), 1u);
}

}  // namespace
