/*
 * Checks that focused controls look different from unfocused ones, by comparing pictures of the
 * same widget with and without the focus. The fixture lays out a right-to-left page holding a
 * spare line edit, which takes the focus whenever a control is drawn unfocused. A test adds its
 * widgets and calls showPage before any picture is taken. It then calls drawn, which waits until
 * the focus has arrived or left before grabbing the widget. The text-field test reads the
 * outline's colour and width with outlineOf, the button test counts changed pixels, and the dialog
 * test uses the ring check from focus_ring_check.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "active_window.h"
#include "focus_ring_check.h"
#include "r.h"
#include "themed_app.h"
#include "wait.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/custom_text_button.h"
#include "widgets/drawer_menu.h"
#include "widgets/info_dialog.h"
#include "widgets/material_icons.h"
#include "widgets/text_field_normal.h"

// Whether a focused control shows its focus, in the theme the program runs with.
namespace {

class FocusStyleTest : public testing::Test {
 protected:
  FocusStyleTest() {
    // Right to left puts the start edge on the right, which is the edge outlineOf scans from.
    page.setLayoutDirection(Qt::RightToLeft);
    layout = new QVBoxLayout(&page);
    layout->setContentsMargins(20, 20, 20, 20);
    // Focus moved here leaves every control under test unfocused, so the unfocused picture has a
    // real focus holder.
    other = new QLineEdit(&page);  // takes the focus away
    layout->addWidget(other);
  }

  void showPage() {
    page.resize(400, 400);
    page.show();
    ASSERT_TRUE(activated(&page));
  }

  // `w` drawn with the focus on it, or elsewhere.
  QImage drawn(QWidget* w, bool focused) {
    (focused ? w : other)->setFocus();
    // The focus arrives through events, so this polls until it matches. Repaints are then flushed
    // before the grab, so the picture reflects the new state.
    EXPECT_TRUE(eventually([&] { return w->hasFocus() == focused; }));
    QApplication::processEvents();
    return w->grab().toImage();
  }

  ThemedApp theme;
  QWidget page;
  QVBoxLayout* layout;
  QLineEdit* other;
};

// The outline's colour and width, read across the box's start edge at its middle.
struct Outline {
  QColor colour;
  int width;
};

// Walks left along the middle row from the last column, past fully transparent pixels, to the
// first drawn pixel. It then counts how many pixels in a row have exactly that colour. For
// example, if columns 99 and 98 of a 100-wide box are transparent, 97 and 96 are the primary
// colour and 95 differs, the result is width 2. If the whole row is transparent, the scan stops at
// column 0.
Outline outlineOf(const QImage& box) {
  const int y = box.height() / 2;
  int x = box.width() - 1;
  while (x > 0 && QColor(box.pixel(x, y)).alpha() == 0)
    --x;
  const QRgb edge = box.pixel(x, y);
  int width = 0;
  while (x - width >= 0 && box.pixel(x - width, y) == edge)
    ++width;
  return {QColor(edge), width};
}

TEST_F(FocusStyleTest, AFocusedFieldHasAThickerOutlineWithOrWithoutAnError) {
  struct Case {
    bool error;
    bool focused;
    QColor colour;
    int width;
  };
  // Grey at 1 pixel when idle; focus doubles the width to 2. An error keeps the error colour
  // whether focused or not.
  const Case cases[] = {
      {false, false, QColor(0x9E, 0x9E, 0x9E), 1},
      {false, true, Theme::primary, 2},
      {true, false, Theme::error, 1},
      {true, true, Theme::error, 2},
  };
  TextController controller;
  auto* field = new TextFieldNormal(
      &controller, "نام",
      {.maxLines = 1,
       .validator = [](const std::optional<QString>&) -> std::optional<QString> { return "خطا"; }});
  layout->addWidget(field);
  showPage();
  // The outlined frame is found by the field's object name plus ".box".
  QFrame* box = field->findChild<QFrame*>(field->objectName() + ".box");
  const QRect boxPlace = box->geometry();
  const QRect editorPlace = field->editor()->geometry();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.error ? "error " : "") << (c.focused ? "focused" : ""));
    // The error state is set before the focus moves, so each case is drawn with both states in
    // place.
    c.error ? (void)field->validate() : field->clearError();
    field->editor()->setFocus();
    drawn(field->editor(), c.focused);
    // Only the box is grabbed, so the scan reads the box's own edge and not the page around it.
    const Outline outline = outlineOf(box->grab().toImage());
    EXPECT_EQ(outline.colour, c.colour);
    EXPECT_EQ(outline.width, c.width);
    // The thicker outline is drawn inside the box: nothing below it moves, nor its text.
    EXPECT_EQ(box->geometry(), boxPlace);
    EXPECT_EQ(field->editor()->geometry(), editorPlace);
  }
}

TEST_F(FocusStyleTest, ElevatedButtonsAndDrawerEntriesShowAFocusRing) {
  auto* button = new CustomElevatedIconButton(
      std::nullopt, materialIcon(MaterialIcon::add, Qt::white), "اضافه کردن", [] {});
  auto* red = new CustomElevatedIconButton(
      QColor(Qt::red), materialIcon(MaterialIcon::add, Qt::white), "حذف", [] {});
  auto* entry = new MenuButton(false, R::strings().cities, true, {});
  auto* chosen = new MenuButton(true, R::strings().offices, false, {});
  // Every widget here is owned by the page through the layout.
  for (QWidget* w : std::initializer_list<QWidget*>{button, red, entry, chosen})
    layout->addWidget(w);
  showPage();
  for (QWidget* w : std::initializer_list<QWidget*>{button, red, entry, chosen}) {
    SCOPED_TRACE(w->objectName().toStdString());
    ASSERT_NE(w->focusPolicy() & Qt::TabFocus, 0) << "Tab reaches it";
    const QImage rest = drawn(w, false);
    const QImage focused = drawn(w, true);
    ASSERT_EQ(rest.size(), focused.size());
    // Plainly: a whole ring of changed pixels, not a dot.
    int changed = 0;
    for (int y = 0; y < rest.height(); ++y)
      for (int x = 0; x < rest.width(); ++x)
        changed += rest.pixel(x, y) != focused.pixel(x, y);
    // The threshold is the control's perimeter. A 120x40 button must change more than 320 pixels,
    // about a one-pixel ring all round, so a small mark does not pass.
    EXPECT_GT(changed, 2 * (rest.width() + rest.height()));
  }
}

// No shading for the mouse, as ever; the keyboard's focus is an outline round the label.
TEST_F(FocusStyleTest, TheDialogsButtonsShowTheFocusAsARingOutsideTheirLabel) {
  auto* dialog =
      new InfoDialog([] {}, "آیا از حذف اطمینان دارید؟", ":/assets/animations/remove.json");
  layout->addWidget(dialog);
  showPage();
  for (const char* name : {"infoDialogYes", "infoDialogNo"}) {
    SCOPED_TRACE(name);
    auto* button = dialog->findChild<CustomTextButton*>(name);
    ASSERT_TRUE(button);
    // The text's box, centred as the button draws it, is widened by 2 pixels on each side.
    // focusChange is given that area to report changes inside the label.
    const QRect label =
        button->fontMetrics().boundingRect(button->rect(), Qt::AlignCenter, button->text());
    const QImage rest = drawn(button, false);
    const QImage focused = drawn(button, true);
    const FocusChange change = focusChange(rest, focused, label.adjusted(-2, -2, 2, 2));
    EXPECT_TRUE(isPlainRing(change, button->size()))
        << change.changed << " pixels, contrast " << change.contrast;
    EXPECT_EQ(change.inLabel, 0) << "the label itself is not shaded";
    // The fill stays white and no gradient is shown: keyboard focus adds a ring but no shading.
    EXPECT_EQ(button->fillColor(), QColor(Qt::white));
    EXPECT_FALSE(button->isShowingGradient());
  }
}

}  // namespace
