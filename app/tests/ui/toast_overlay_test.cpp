/*
 * Drives the toast overlay installed on a top-level window over a large button: each toast kind's
 * colour and duration, replacement, dismissal on its own, clicks reaching what lies under it, and
 * its place and stacking. The fixture's constructor builds a fresh window, button and overlay for
 * every test.
 */
#include "platform/toast_overlay.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/custom_toast.h"

namespace {

class ToastOverlayTest : public ::testing::Test {
 protected:
  ToastOverlayTest() {
    auto* layout = new QVBoxLayout(&window);
    button = new QPushButton("under the toast");
    button->setMinimumSize(300, 200);
    layout->addWidget(button);
    overlay = ToastOverlay::install(&window);
    window.resize(800, 600);
    window.show();
  }

  QWidget window;
  QPushButton* button;
  ToastOverlay* overlay;
};

TEST_F(ToastOverlayTest, SuccessAndWarningTakeTheirColourAndTime) {
  struct Case {
    void (*show)(const QWidget*, const QString&);
    QColor color;
    int ms;
  };
  // Both cases run on one overlay, so the second toast replaces the first before its checks run.
  for (const Case& c : {Case{showToastSuccess, QColor(0x4C, 0xAF, 0x50), 2500},
                        Case{showToastWarning, QColor(0xF4, 0x43, 0x36), 2000}}) {
    c.show(button, "با موفقیت ثبت شد");
    EXPECT_EQ(overlay->currentText(), "با موفقیت ثبت شد");
    EXPECT_EQ(overlay->currentColor(), c.color);
    EXPECT_EQ(overlay->currentDurationMs(), c.ms);
  }
}

TEST_F(ToastOverlayTest, ANewToastReplacesTheOneOnScreenAtOnce) {
  showToastSuccess(button, "اول");
  showToastWarning(button, "دوم");
  EXPECT_EQ(overlay->currentText(), "دوم");
  // One child widget left means the first toast was dropped, not queued.
  EXPECT_EQ(overlay->findChildren<QWidget*>().size(), 1);
}

TEST_F(ToastOverlayTest, TheToastGoesByItself) {
  showToastWarning(button, "مشکلی پیش امده");
  EXPECT_EQ(overlay->currentText(), "مشکلی پیش امده");
  QTRY_VERIFY_WITH_TIMEOUT(overlay->currentText().isEmpty(), 10000);
}

TEST_F(ToastOverlayTest, ClicksPassThroughTheToast) {
  showToastSuccess(button, "با موفقیت ثبت شد");
  // Waits until the label is laid out on screen over the button, so the hit test below has a toast
  // in the way to pass through.
  QTRY_VERIFY(overlay->findChild<QWidget*>("toastLabel")->width() > 50);
  const QPoint centre = button->mapTo(&window, button->rect().center());
  EXPECT_EQ(window.childAt(centre), button);
}

TEST_F(ToastOverlayTest, TheToastIsCentredAndStaysAboveLaterPages) {
  auto* later = new QWidget(&window);
  later->setGeometry(window.rect());
  later->show();
  showToastSuccess(later, "با موفقیت ثبت شد");
  QTRY_COMPARE(overlay->findChild<QWidget*>("toastLabel")->geometry().center(),
               window.rect().center());
  // Lets pending child and stacking events settle; the last child is the one drawn on top.
  QApplication::processEvents();
  EXPECT_EQ(window.children().last(), overlay);
}

}  // namespace
