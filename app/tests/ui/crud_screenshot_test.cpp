/*
 * Produces PNG screenshots of record editors under a themed home window for a person to look at,
 * writing each into the current directory and printing its path; most tests also assert the state
 * shown. Each test seeds the records it needs through db<>() before building HomeTestWindow. It
 * then opens the editor with openEditor (true for a stored record, false for a new one), sets
 * fields or presses crud buttons, and waits with eventually. Finally it calls save, saveWithPopup
 * or saveTopAndEnd. A drop-down's open list is a separate window that a grab of the app leaves
 * out, so saveWithPopup paints it onto the shot.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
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

#include "active_window.h"
#include "core/admin_session.h"
#include "database/account_database.h"
#include "database/circular_database.h"
#include "database/city_database.h"
#include "database/contract_database.h"
#include "database/credit_database.h"
#include "database/form_model_database.h"
#include "database/legal_deduction_database.h"
#include "pages/crud_views/city/city_crud_view.h"
#include "pages/list_pages/accounts/accounts_page.h"
#include "pages/list_pages/annual_trading_levels/annual_trading_levels_page.h"
#include "pages/list_pages/circulars/circulars_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/contract_documents/contract_documents_page.h"
#include "pages/list_pages/contracts/contracts_page.h"
#include "pages/list_pages/credits/credits_page.h"
#include "pages/list_pages/form_models/form_models_page.h"
#include "pages/list_pages/legal_deductions/legal_deductions_page.h"
#include "r.h"
#include "tests/core/database_fixture.h"
#include "theme.h"
#include "themed_home_test.h"
#include "wait.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/text_field_normal.h"

// Renders a county's editor, opened from its list on the home page, in view and in edit
// mode, and keeps the pictures beside the test run for a person to look at.
namespace {

// Adds only the saving helpers; each test builds its own window.
class CrudScreenshotTest : public ThemedHomeTest {
 protected:
  // Pending events are run first, so layout and paint changes made just before appear in the grab;
  // the file name is relative to the current directory.
  static void save(HomeTestWindow& ui, const char* file) {
    QApplication::processEvents();
    const QString path = QDir::current().absoluteFilePath(file);
    // A failed write fails the test, but the path is still printed.
    EXPECT_TRUE(ui.app()->grab().toImage().save(path));
    std::cout << "editor screenshot " << path.toStdString() << std::endl;
  }

  // The window with an open drop-down's list, a window of its own, drawn where it stands.
  static void saveWithPopup(HomeTestWindow& ui, QWidget* popup, const char* file) {
    QApplication::processEvents();
    QImage shot = ui.app()->grab().toImage();
    {
      QPainter painter(&shot);
      // The popup's top-left corner is mapped to global coordinates and back into the app
      // window's, so its own grab lands where it shows on screen.
      painter.drawPixmap(ui.app()->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    }
    const QString path = QDir::current().absoluteFilePath(file);
    EXPECT_TRUE(shot.save(path));
    std::cout << "editor screenshot " << path.toStdString() << std::endl;
  }

  // At the window's smallest size: the editor at the top, then scrolled to its end.
  template <class Kind>
  void saveTopAndEnd(HomeTestWindow& ui, const QString& name) {
    // Every editor derives from CrudViewBase; any other content fails the assert.
    auto* view = dynamic_cast<CrudViewBase*>(ui.content());
    ASSERT_NE(view, nullptr);
    QScrollBar* bar = view->crudTemplate()->scrollArea()->verticalScrollBar();
    for (int i = 0; i < 12; ++i)  // what the focus brings into view comes first
      QApplication::processEvents();
    // Set to the top after those events, since focus may have scrolled the area; the end shot then
    // uses the bar's maximum.
    bar->setValue(0);
    save(ui, (name + "_top.png").toUtf8().constData());
    bar->setValue(bar->maximum());
    save(ui, (name + "_end.png").toUtf8().constData());
  }
};

TEST_F(CrudScreenshotTest, CityEditorInViewAndEditMode) {
  auto city = std::make_shared<City>();
  city->name = QStringLiteral("اصفهان");
  city->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
  db<CityDatabase>()->add(city);

  // Records are added before the window is built, so the list page loads them.
  HomeTestWindow ui({1280, 800});
  ui.choose(R::strings().cities);
  auto* page = dynamic_cast<CitiesPage*>(ui.content());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->cubit().itemsInDatabase()->size(), 1u);
  // Taps the only row, then waits for the editor and for its fades to end, so the shot is not
  // taken mid-animation.
  page->cubit().onItemTap(page->cubit().itemsInDatabase()->front());
  ASSERT_TRUE(eventually([&] { return dynamic_cast<CityCrudView*>(ui.content()) != nullptr; }));
  ASSERT_TRUE(eventually([&] { return fadesEnded(ui.app()); }));

  auto* view = ui.content();
  const QImage viewMode = ui.app()->grab().toImage();
  EXPECT_TRUE(viewMode.save(QDir::current().absoluteFilePath("city_editor_view.png")));

  CustomElevatedIconButton* edit = nullptr;
  // Keeps the last visible button whose accessible name is the edit string; hidden ones are
  // skipped.
  for (auto* button : view->findChildren<CustomElevatedIconButton*>())
    if (button->accessibleName() == R::strings().edit && button->isVisible())
      edit = button;
  ASSERT_NE(edit, nullptr);
  edit->click();
  // Edit mode counts as reached once a line edit shows the city's name and is enabled.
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
  // The two shots must differ, so the switch to edit mode changed what is drawn.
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
  // true opens the stored credit, which is why it is added first.
  auto* view = openEditor<Credit>(ui, true);
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(view->crudTemplate()->findChild<QWidget*>("crudEdit"), Qt::LeftButton);
  // The save button appears only once edit mode is on.
  ASSERT_TRUE(eventually([&] { return view->crudTemplate()->findChild<QWidget*>("crudSave"); }));
  save(ui, "credit_editor_edit.png");
}

TEST_F(CrudScreenshotTest, FormEditorWithALongContentScrolled) {
  auto form = std::make_shared<FormModel>();
  form->name = QStringLiteral("فرم صورت وضعیت");
  form->usage = QStringLiteral("پیمانکاران");
  QString content;
  // Forty lines make the content taller than the editor's area at 800 pixels high, so the scroll
  // area gets a range; trimmed() drops the last line break.
  for (int i = 1; i <= 40; ++i)
    content += QStringLiteral("بند %1: شرح کار و مقادیر برآورد شده\n").arg(i);
  form->content = content.trimmed();
  form->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
  db<FormModelDatabase>()->add(form);
  HomeTestWindow ui({1280, 800});
  auto* view = openEditor<FormModel>(ui, true);
  ASSERT_NE(view, nullptr);
  auto* scroll = view->findChild<QScrollArea*>("crudScroll");
  ASSERT_NE(scroll, nullptr);
  // Waits for layout to give the scroll bar a range before scrolling halfway.
  ASSERT_TRUE(eventually([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
  save(ui, "form_editor_scrolled.png");
}

TEST_F(CrudScreenshotTest, TradingLevelEditorWithTheSmallLevelChosen) {
  HomeTestWindow ui({1280, 800});
  auto* view = openEditor<AnnualTradingLevel>(ui, false);
  ASSERT_NE(view, nullptr);
  QComboBox* level = qobject_cast<CustomDropDownField*>(view->field("tradingLevel"))->comboBox();
  view->controller("year")->setText("1402");
  view->controller("price")->setText("25000");
  level->setCurrentIndex(level->findText(QStringLiteral("کوچک")));
  // Choosing that level changes the price label; its text is asserted before the shot.
  ASSERT_EQ(view->field("price")->labelText(), QStringLiteral("میلیون ریال (کف)"));
  save(ui, "trading_level_editor_small.png");
}

TEST_F(CrudScreenshotTest, ContractEditorHeldInTrust) {
  HomeTestWindow ui({1280, 800});
  auto* view = openEditor<Contract>(ui, false);
  ASSERT_NE(view, nullptr);
  qobject_cast<CustomDropDownField*>(view->field("firstType"))
      ->comboBox()
      ->setCurrentIndex(1);  // "امانی"
  ASSERT_NE(view->field("thirdType"), nullptr);
  // Choosing index 1 of firstType must bring thirdType into view within the editor.
  ASSERT_TRUE(view->field("thirdType")->isVisibleTo(view));
  save(ui, "contract_editor_in_trust.png");
}

// The open list of a drop-down is a window of its own: it is drawn over the editor where
// it stands on the screen.
TEST_F(CrudScreenshotTest, ContractDocumentEditorWithItsTypesOpen) {
  // Three contracts, two with the same first type, are seeded before the window opens, so the
  // editor has types to list.
  for (const char* type : {"امانی", "پیمانی", "امانی"}) {
    auto contract = std::make_shared<Contract>();
    contract->firstType = QString::fromUtf8(type);
    contract->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
    db<ContractDatabase>()->add(contract);
  }
  HomeTestWindow ui(kSmallestWindow);
  auto* view = openEditor<ContractDocument>(ui, false);
  ASSERT_NE(view, nullptr);
  view->controller("name")->setText(QStringLiteral("صورتجلسه تحویل موقت"));
  QComboBox* types =
      qobject_cast<CustomDropDownField*>(view->field("contractFirstType"))->comboBox();
  types->setCurrentIndex(1);  // the current choice shows highlighted in the open list
  types->showPopup();
  // The open list lives in its own top-level window, reached through the combo box's view.
  QWidget* popup = types->view()->window();
  ASSERT_TRUE(eventually([&] { return popup->isVisible(); }));
  saveWithPopup(ui, popup, "contract_document_editor_types.png");
  // Closed so the popup window does not stay open after the test.
  types->hidePopup();
}

TEST_F(CrudScreenshotTest, AccountEditorInEditModeAtTheSmallestWindow) {
  // nationalId is given as a number, as the record stores it.
  auto account = Account::fromJson({{"selected", false},
                                    {"type", "حقوقی"},
                                    {"bankName", "ملت"},
                                    {"branchName", "مرکزی اصفهان"},
                                    {"branchCode", "1020"},
                                    {"accountNumber", "1234567890123456"},
                                    {"shebaNumber", "120000000000000000000001"},
                                    {"ownerName", "شرکت ساختمانی الف"},
                                    {"nationalId", 1234567890},
                                    {"companyName", "الف"},
                                    {"companyRegisterCode", "99887766"}});
  account->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
  db<AccountDatabase>()->add(account);
  HomeTestWindow ui(kSmallestWindow);
  auto* view = openEditor<Account>(ui, true);
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(view->crudTemplate()->findChild<QWidget*>("crudEdit"), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return view->crudTemplate()->findChild<QWidget*>("crudSave"); }));
  saveTopAndEnd<Account>(ui, "account_editor_edit_1200x600");
}

TEST_F(CrudScreenshotTest, LegalDeductionEditorInViewModeAtTheSmallestWindow) {
  auto credit = std::make_shared<Credit>();
  credit->type = QStringLiteral("عمرانی");
  credit->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
  db<CreditDatabase>()->add(credit);
  auto deduction = LegalDeduction::fromJson({{"selected", false},
                                             {"creditId", double(*credit->id)},
                                             {"year", 1402},
                                             {"employerShareInsurance", 20},
                                             {"contractorShareInsurance", 7},
                                             {"valueAddedTax", 9},
                                             {"goodPerformance", 5},
                                             {"prepaymentDepreciationAmount", 25},
                                             {"prepaymentAmount", 25}});
  deduction->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
  db<LegalDeductionDatabase>()->add(deduction);
  HomeTestWindow ui(kSmallestWindow);
  ASSERT_NE(openEditor<LegalDeduction>(ui, true), nullptr);
  saveTopAndEnd<LegalDeduction>(ui, "legal_deduction_editor_view_1200x600");
}

// After a refused add, with the messages under the fields and the attachment row below.
TEST_F(CrudScreenshotTest, CircularEditorAfterARefusedAddAtTheSmallestWindow) {
  HomeTestWindow ui(kSmallestWindow);
  auto* view = openEditor<Circular>(ui, false);
  ASSERT_NE(view, nullptr);
  view->controller("name")->setText(QStringLiteral("بخشنامه ایمنی کارگاه"));
  // Only some fields are filled, so Add is refused and the editor stays current, showing its
  // messages.
  view->controller("date")->setText(QStringLiteral("1400/04/23"));
  QTest::mouseClick(view->crudTemplate()->findChild<QWidget*>("crudAdd"), Qt::LeftButton);
  ASSERT_EQ(ui.content(), view);
  saveTopAndEnd<Circular>(ui, "circular_editor_refused_add_1200x600");
}

// A new account: its type list opened from the keyboard, then one Down, which marks the
// first type while nothing is chosen yet.
TEST_F(CrudScreenshotTest, AccountTypesOpenWithoutAChoiceAfterOneDown) {
  HomeTestWindow ui(kSmallestWindow);
  auto* view = openEditor<Account>(ui, false);
  ASSERT_NE(view, nullptr);
  QComboBox* types = qobject_cast<CustomDropDownField*>(view->field("type"))->comboBox();
  types->setFocus();
  ASSERT_TRUE(eventually([&] { return types->hasFocus(); }));
  // Alt+Down opens the list from the keyboard.
  QTest::keyClick(types, Qt::Key_Down, Qt::AltModifier);
  QWidget* popup = types->view()->window();
  ASSERT_TRUE(eventually([&] { return popup->isVisible(); }));
  // Sent to whatever has focus now, which is the open list.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QApplication::processEvents();
  // Down marks row 0 in the list, while the field's text stays empty because nothing is chosen
  // yet.
  EXPECT_EQ(types->view()->currentIndex().row(), 0);
  EXPECT_EQ(view->controller("type")->text(), "");
  saveWithPopup(ui, popup, "inputs-dropdown-first-down.png");
  types->hidePopup();
}

// A new account after texts with line breaks were pasted into its one-line fields.
TEST_F(CrudScreenshotTest, AccountFieldsAfterPastingLines) {
  HomeTestWindow ui(kSmallestWindow);
  auto* view = openEditor<Account>(ui, false);
  ASSERT_NE(view, nullptr);
  const std::pair<const char*, QString> pastes[] = {
      {"branchName", QStringLiteral("شعبه مرکزی\nخیابان\r\nانقلاب")},
      {"branchCode", QStringLiteral("10\n20\n30")}};
  // Each text goes to the clipboard and is pasted with Ctrl+V into a one-line field, which must
  // keep no line feed; one text uses \r\n breaks.
  for (const auto& [name, text] : pastes) {
    auto* input = static_cast<TextFieldNormal*>(view->field(name))->editor();
    input->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(view->controller(name)->text().contains('\n')) << name;
  }
  save(ui, "inputs-pasted-lines.png");
}

}  // namespace
