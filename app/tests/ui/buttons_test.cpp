/*
 * Tests small widgets on their own: an elevated icon button that is enabled only with an action,
 * and a text button that shows its gradient and a white label only while pressed. It also checks
 * the access-denied view and the four buttons of the upload row. The UploadView fixture rebuilds
 * the view on each make call, and every handler appends its own word to taps, so a test reads
 * which handlers ran and in what order. A button that a case hides comes back from its getter as a
 * null pointer.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "r.h"
#include "theme.h"
#include "widgets/access_denied_view.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/custom_text_button.h"
#include "widgets/material_icons.h"
#include "widgets/text_controller.h"
#include "widgets/text_field_normal.h"
#include "widgets/upload_view.h"

namespace {

TEST(CustomElevatedIconButtonTest, WithoutAnActionItIsDisabledAndDoesNothing) {
  int presses = 0;
  // std::nullopt as the colour gives Theme::primary, as the check further down shows.
  CustomElevatedIconButton active(std::nullopt, materialIcon(MaterialIcon::add, Qt::white),
                                  R::strings().add, [&] { ++presses; });
  // An empty action leaves this button disabled, so its click adds nothing to presses.
  CustomElevatedIconButton inactive(Theme::primaryDark, QIcon(), R::strings().add, {});
  active.click();
  inactive.click();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(active.isEnabled());
  EXPECT_FALSE(inactive.isEnabled());
  EXPECT_EQ(active.backgroundColor(), Theme::primary);  // none: the theme's button colour
  EXPECT_EQ(active.accessibleName(), "اضافه کردن");
}

TEST(CustomTextButtonTest, ShowsTheGradientWithAWhiteLabelOnlyWhileHeld) {
  QLinearGradient gradient(0, 0, 1, 0);
  gradient.setColorAt(0, Theme::primaryDark);
  gradient.setColorAt(1, Theme::primary);
  int taps = 0;
  CustomTextButton button([&] { ++taps; }, gradient, "بله", Theme::primary);
  button.show();
  EXPECT_EQ(button.width(), 100);
  // At rest the fill is white and the label uses the colour it was given.
  EXPECT_EQ(button.fillColor(), QColor(Qt::white));
  EXPECT_EQ(button.textColor(), Theme::primary);
  EXPECT_FALSE(button.isShowingGradient());

  // The gradient and white label hold only between press and release, and the single press and
  // release make exactly one tap.
  QTest::mousePress(&button, Qt::LeftButton);
  EXPECT_TRUE(button.isShowingGradient());
  EXPECT_EQ(button.textColor(), QColor(Qt::white));
  QTest::mouseRelease(&button, Qt::LeftButton);
  EXPECT_FALSE(button.isShowingGradient());
  EXPECT_EQ(button.textColor(), Theme::primary);
  EXPECT_EQ(taps, 1);
}

TEST(AccessDeniedViewTest, ShowsTheAnimationAndTheText) {
  AccessDeniedView view;
  EXPECT_NE(view.findChild<QWidget*>("lottie:" + R::animations().accessDenied), nullptr);
  EXPECT_EQ(view.accessibleName(), "شما به این بخش دسترسی ندارید");
}

class UploadViewTest : public ::testing::Test {
 protected:
  // Assigning to view destroys the previous UploadView, so one test may call make many times.
  // Every view shares the fixture's controller, and its handlers capture this, so they all write
  // to the same taps.
  UploadView* make(bool addMode, bool enable, std::optional<QString> file,
                   UploadView::Rights rights) {
    view = std::make_unique<UploadView>(
        addMode, enable, file, FieldValidator{},
        UploadView::Handlers{[this] { taps << "delete"; }, [this] { taps << "folder"; },
                             [this] { taps << "open"; }, [this] { taps << "upload"; }},
        rights, &controller);
    return view.get();
  }

  // Declared before view, so the controller is destroyed after the view that uses it.
  TextController controller;
  std::unique_ptr<UploadView> view;
  QStringList taps;
};

TEST_F(UploadViewTest, InViewModeWithAFileOnlyOpeningWorks) {
  // With editing off, clicks on the disabled buttons run nothing, so only "open" is recorded.
  UploadView* v = make(false, false, QString("circular.pdf"), {});
  EXPECT_EQ(controller.text(), "circular.pdf");
  ASSERT_TRUE(v->deleteFileButton() && v->openFolderButton() && v->openFileButton() &&
              v->uploadFileButton());
  EXPECT_FALSE(v->deleteFileButton()->isEnabled());
  EXPECT_FALSE(v->openFolderButton()->isEnabled());
  EXPECT_FALSE(v->uploadFileButton()->isEnabled());
  EXPECT_TRUE(v->openFileButton()->isEnabled());
  v->openFileButton()->click();
  v->uploadFileButton()->click();
  v->deleteFileButton()->click();
  EXPECT_EQ(taps, QStringList{"open"});
}

TEST_F(UploadViewTest, EditableWithAFileEveryControlRunsItsHandler) {
  UploadView* v = make(false, true, QString("a.docx"), {});
  v->deleteFileButton()->click();
  v->openFolderButton()->click();
  v->openFileButton()->click();
  v->uploadFileButton()->click();
  EXPECT_EQ(taps, (QStringList{"delete", "folder", "open", "upload"}));
  EXPECT_EQ(v->deleteFileButton()->toolTip(), "حذف فایل");
  EXPECT_EQ(v->openFolderButton()->toolTip(), "باز کردن پوشه");
}

TEST_F(UploadViewTest, ControlsFollowTheFileAndTheRights) {
  struct Case {
    bool addMode;
    std::optional<QString> file;
    UploadView::Rights rights;
    bool deleteShown, folderShown, openShown, uploadShown;
  };
  // From these rows the four rights run create, read, update, delete. In add mode upload follows
  // the first right and in edit mode the third. Folder and open follow the second, and the remove
  // icon follows the fourth.
  const Case cases[] = {
      // Without a stored file: no icons and no open button; upload by create or update.
      {true, std::nullopt, {true, true, true, true}, false, false, false, true},
      {true, std::nullopt, {false, true, true, true}, false, false, false, false},
      {false, std::nullopt, {true, true, false, true}, false, false, false, false},
      {false, std::nullopt, {false, true, true, true}, false, false, false, true},
      // With a file: the remove icon by delete, folder and open by read.
      {false, QString("x.pdf"), {true, false, true, true}, true, false, false, true},
      {false, QString("x.pdf"), {true, true, true, false}, false, true, true, true},
  };
  for (const Case& c : cases) {
    // Every case is built enabled, so which buttons exist depends only on the mode, the file and
    // the rights.
    UploadView* v = make(c.addMode, true, c.file, c.rights);
    EXPECT_EQ(v->deleteFileButton() != nullptr, c.deleteShown);
    EXPECT_EQ(v->openFolderButton() != nullptr, c.folderShown);
    EXPECT_EQ(v->openFileButton() != nullptr, c.openShown);
    EXPECT_EQ(v->uploadFileButton() != nullptr, c.uploadShown);
  }
}

TEST_F(UploadViewTest, APickedNameShowsThroughTheController) {
  UploadView* v = make(true, true, std::nullopt, {});
  EXPECT_EQ(controller.text(), "");
  // The controller is the same object the view reads, so text set here appears in the file name
  // field.
  controller.setText("1403-01-01 نامه.pdf");
  EXPECT_EQ(v->fileNameField()->value(), "1403-01-01 نامه.pdf");
  EXPECT_EQ(v->deleteFileButton(), nullptr);  // a picked document is not a stored file
}

}  // namespace
