#include "widgets/crud_template.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "platform/navigator.h"
#include "widgets/info_dialog.h"

namespace {

// Sets all four permission keys explicitly; the "no rights map" case passes nullptr instead of
// calling this.
PermissionsMapPtr rights(bool create, bool read, bool update, bool remove) {
  return std::make_shared<PermissionsMap>(PermissionsMap{{Permissions::create, create},
                                                         {Permissions::read, read},
                                                         {Permissions::update, update},
                                                         {Permissions::deleteRecords, remove}});
}

// The action buttons in their order on screen, from the right.
std::vector<QString> buttonLabels(const QWidget* frame) {
  // Each entry pairs a button's x inside the frame with its text. Sorting the pairs in descending
  // order puts the right-most button first, and text breaks ties.
  std::vector<std::pair<int, QString>> found;
  for (const char* name : {"crudAdd", "crudDelete", "crudSave", "crudEdit"}) {
    // findChildren searches the whole subtree, so every matching button under the frame counts,
    // not only direct children.
    for (auto* button : frame->findChildren<QAbstractButton*>(name)) {
      // isHidden reflects the button's own hidden flag, so buttons the frame hides for the current
      // mode are left out.
      if (!button->isHidden())
        found.emplace_back(button->mapTo(frame, QPoint(0, 0)).x(), button->text());
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
  std::vector<QString> labels;
  for (const auto& entry : found)
    labels.push_back(entry.second);
  return labels;
}

class CrudTemplateTest : public testing::Test {
 protected:
  // The window is shown so that mapTo positions and layout geometry are real when buttonLabels
  // reads them.
  CrudTemplateTest() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(&navigator);
    window.resize(900, 600);
    window.show();
  }

  CrudTemplate* frame(bool addMode, bool editMode, PermissionsMapPtr permission,
                      std::optional<bool> showDeleteButton = std::nullopt) {
    // The four lambdas count adds, confirms, edits and saves, in the order the constructor takes
    // them.
    auto* made = new CrudTemplate(
        addMode, new QLabel("form"), editMode, [this] { ++adds; }, [this] { ++confirms; },
        [this] { ++edits; }, [this] { ++saves; }, std::move(permission), showDeleteButton);
    // A list page goes under each frame so that Back has a page to return to. A test that calls
    // this once leaves a depth of 2.
    navigator.push(new QLabel("list"));
    navigator.push(made, [this](const QVariant& r) { result = r; });
    // Runs pending layout and show events before the caller reads positions or clicks.
    QApplication::processEvents();
    return made;
  }

  static QAbstractButton* button(const QWidget* parent, const char* name) {
    return parent->findChild<QAbstractButton*>(name);
  }

  QWidget window;
  Navigator navigator{&window};
  int adds = 0, confirms = 0, edits = 0, saves = 0;
  std::optional<QVariant> result;
};

TEST_F(CrudTemplateTest, ShowsTheButtonsOfTheModeThatTheRightsAllow) {
  struct Case {
    const char* what;
    bool addMode, editMode;
    PermissionsMapPtr permission;
    std::optional<bool> showDeleteButton;
    std::vector<QString> labels;
  };
  const auto all = rights(true, true, true, true);
  // In add mode, only the add button shows, and only when create is allowed. View mode shows
  // delete and edit, and edit mode shows delete and save, each kept only when its right allows it.
  // An explicit false for showDeleteButton hides delete even with every right. A null map shows no
  // action button at all.
  const std::vector<Case> cases = {
      {"add", true, false, all, std::nullopt, {"اضافه کردن"}},
      {"add without create", true, false, rights(false, true, true, true), std::nullopt, {}},
      {"view", false, false, all, std::nullopt, {"حذف", "ویرایش"}},
      {"edit", false, true, all, std::nullopt, {"حذف", "ثبت"}},
      {"view without delete",
       false,
       false,
       rights(true, true, true, false),
       std::nullopt,
       {"ویرایش"}},
      {"view without update", false, false, rights(true, true, false, true), std::nullopt, {"حذف"}},
      {"view with neither", false, false, rights(true, true, false, false), std::nullopt, {}},
      {"delete button turned off", false, false, all, false, {"ویرایش"}},
      {"delete button turned on", false, true, all, true, {"حذف", "ثبت"}},
      {"no rights map", false, false, nullptr, std::nullopt, {}},
  };
  // Each case pushes another frame over the earlier ones. Labels are read from the new frame
  // alone, so earlier frames do not affect the result.
  for (const Case& c : cases) {
    CrudTemplate* made = frame(c.addMode, c.editMode, c.permission, c.showDeleteButton);
    EXPECT_EQ(buttonLabels(made), c.labels) << c.what;
    // Back shows in every mode and with any rights, including a null map.
    EXPECT_NE(button(made, "crudBack"), nullptr) << c.what;
  }
}

TEST_F(CrudTemplateTest, ButtonsRunTheirActionsAndTheModeCanChange) {
  CrudTemplate* made = frame(false, false, rights(true, true, true, true));
  QTest::mouseClick(button(made, "crudEdit"), Qt::LeftButton);
  EXPECT_EQ(edits, 1);
  // Switching mode changes the buttons, and they are read only after processEvents lets the change
  // take effect.
  made->setEditMode(true);
  QApplication::processEvents();
  EXPECT_EQ(buttonLabels(made), (std::vector<QString>{"حذف", "ثبت"}));
  QTest::mouseClick(button(made, "crudSave"), Qt::LeftButton);
  EXPECT_EQ(saves, 1);

  CrudTemplate* adding = frame(true, false, rights(true, true, true, true));
  QTest::mouseClick(button(adding, "crudAdd"), Qt::LeftButton);
  EXPECT_EQ(adds, 1);
}

TEST_F(CrudTemplateTest, BackPopsWithoutAResult) {
  CrudTemplate* made = frame(false, true, rights(true, true, true, true));
  QTest::mouseClick(button(made, "crudBack"), Qt::LeftButton);
  // The pop callback runs with an invalid QVariant, so the optional is set but holds no value, and
  // only the list page remains.
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->isValid());
  EXPECT_EQ(navigator.depth(), 1);
}

// Yes runs the confirm action but leaves the route open; closing it is up to the caller through
// dismissDeleteDialog.
TEST_F(CrudTemplateTest, ConfirmingRunsTheActionAndLeavesTheDialogToTheEditor) {
  CrudTemplate* made = frame(false, false, rights(true, true, true, true));
  QTest::mouseClick(button(made, "crudDelete"), Qt::LeftButton);
  QPointer<NormalDialogRoute> route = made->deleteDialog();
  ASSERT_TRUE(route);
  auto* dialog = qobject_cast<InfoDialog*>(route->dialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->accessibleName(), "آیا از حذف اطمینان دارید؟");

  dialog->pressYes();
  EXPECT_EQ(confirms, 1);
  EXPECT_TRUE(route && route->isVisible()) << "confirming does not close the dialog";
  made->dismissDeleteDialog();
  // The QPointer turns null only when the route object is deleted, which may happen on a later
  // turn, hence the wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return route.isNull(); }));
  EXPECT_EQ(navigator.depth(), 2) << "the editor itself stays";
}

TEST_F(CrudTemplateTest, NoClosesTheDialogWithoutAction) {
  CrudTemplate* made = frame(false, false, rights(true, true, true, true));
  QTest::mouseClick(button(made, "crudDelete"), Qt::LeftButton);
  QPointer<NormalDialogRoute> route = made->deleteDialog();
  ASSERT_TRUE(route);
  // No closes and deletes the route without calling the confirm action, and the frame stays on the
  // stack.
  qobject_cast<InfoDialog*>(route->dialog())->pressNo();
  EXPECT_TRUE(QTest::qWaitFor([&] { return route.isNull(); }));
  EXPECT_EQ(confirms, 0);
  EXPECT_EQ(navigator.depth(), 2);
}

}  // namespace
