/*
 * Tests CustomDropDownField against a TextFieldNormal of the same width placed above it in a
 * right-to-left page. Pixel checks on grabbed images compare where each field draws its text and
 * its chevron, and geometry checks place the popup list. Table-driven key cases cover choosing,
 * opening and highlighting, with and without a current choice. Later tests check that a
 * non-interactive drop-down ignores keys and popup requests, and that the wheel changes the choice
 * only while the combo box has focus. dropController holds the chosen text, so checks compare it
 * with the combo's current text.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

#include "active_window.h"
#include "themed_app.h"
#include "wait.h"
#include "wheel.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/text_field_normal.h"

// The drop-down against a text field above it, themed as the program runs, in a
// right-to-left page.
namespace {

// Three items, so rows 0 to 2 are the indices that the highlight cases expect.
const QStringList kCities = {"تهران", "کرج", "شیراز"};

// The highlight is drawn over the item a little blended.
bool near(const QColor& a, const QColor& b) {
  // Each channel must be within 15 of the expected colour, which allows for the blending.
  return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16 &&
         std::abs(a.blue() - b.blue()) < 16;
}

bool isInk(QRgb pixel) {
  // A gray level below 128 counts as ink, which assumes dark text on a light background.
  return qGray(pixel) < 128;
}

// The right-most and left-most columns of `area` that hold ink, or -1.
std::pair<int, int> inkSpan(const QImage& image, const QRect& area) {
  int right = -1;
  int left = -1;
  for (int x = area.left(); x <= area.right(); ++x) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      if (isInk(image.pixel(x, y))) {
        right = x;
        if (left < 0)
          left = x;
        break;
      }
    }
  }
  return {right, left};
}

class DropDownTest : public testing::Test {
 protected:
  DropDownTest() {
    // In right-to-left layout, text starts at the right edge, which the pixel checks rely on.
    page.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    // Both fields start with the same text, so their glyphs can be compared column for column.
    text = new TextFieldNormal(&textController, "شهر", {.initialValue = "تهران", .maxLines = 1});
    drop = new CustomDropDownField(&dropController, kCities, "شهرستان", QString("تهران"));
    // The same fixed width lines the two boxes up, which the first test asserts before comparing
    // pixels.
    for (QWidget* field : {static_cast<QWidget*>(text), static_cast<QWidget*>(drop)}) {
      field->setFixedWidth(250);
      layout->addWidget(field);
    }
    layout->addStretch(1);
    page.resize(300, 400);
    page.move(0, 0);
    page.show();
    // The key and focus tests need the page to be the active window.
    EXPECT_TRUE(activated(&page));
  }

  QFrame* box(QWidget* field) const {
    // The box frame is found by the object name "<field's objectName>.box".
    return field->findChild<QFrame*>(field->objectName() + ".box");
  }
  QComboBox* combo() const { return drop->comboBox(); }
  // The list's view lives in a separate popup window, and that window's visibility is what stands
  // for the list being open.
  QWidget* popup() const { return combo()->view()->window(); }
  // The editor's area in the page's picture.
  QRect inPage(QWidget* w) const { return QRect(w->mapTo(&page, QPoint(0, 0)), w->size()); }

  ThemedApp theme;
  QWidget page;
  TextController textController;
  TextController dropController;
  TextFieldNormal* text;
  CustomDropDownField* drop;
};

TEST_F(DropDownTest, TheChoiceStandsWhereTheTextFieldsTextDoesAndTheArrowAtTheEnd) {
  QApplication::processEvents();
  const QImage shot = page.grab().toImage();
  // Preconditions: the pixel comparison only means something if the two boxes share x and width.
  ASSERT_EQ(inPage(box(text)).x(), inPage(box(drop)).x());
  ASSERT_EQ(inPage(box(text)).width(), inPage(box(drop)).width());

  const QRect lineArea = inPage(text->editor());
  const QRect comboArea = inPage(combo());
  const auto [lineStart, lineEnd] = inkSpan(shot, lineArea);
  // Skipping the left third leaves out the chevron, so the span covers the chosen text alone.
  const auto [comboStart, comboTextEnd] =
      inkSpan(shot, comboArea.adjusted(comboArea.width() / 3, 0, 0, 0));
  ASSERT_GT(lineStart, 0);
  EXPECT_EQ(comboStart, lineStart) << "the same text starts at the same x in both fields";
  // The text must start within 10 px of the editor's right edge.
  EXPECT_GT(lineStart, lineArea.right() - 10) << "at the start (right-hand) edge";

  // A chevron at the end (left-hand) edge of the drop-down, nothing there in the text field.
  const auto endOf = [](const QRect& r) { return QRect(r.left(), r.top(), 24, r.height()); };
  EXPECT_NE(inkSpan(shot, endOf(comboArea)).first, -1);
  EXPECT_EQ(inkSpan(shot, endOf(lineArea)).first, -1);
}

TEST_F(DropDownTest, ThePopupOpensUnderTheFieldAtItsWidthWithTheChoiceHighlighted) {
  dropController.setText("کرج");
  combo()->setFocus();
  QTest::keyClick(combo(), Qt::Key_F4);
  ASSERT_TRUE(eventually([&] { return popup()->isVisible(); }));

  const QRect field(box(drop)->mapToGlobal(QPoint(0, 0)), box(drop)->size());
  const QRect list = popup()->geometry();
  // QRect::bottom is top + height - 1, so bottom + 1 is the first row below the box.
  EXPECT_EQ(list.left(), field.left());
  EXPECT_EQ(list.width(), field.width());
  EXPECT_EQ(list.top(), field.bottom() + 1);

  QAbstractItemView* view = combo()->view();
  ASSERT_EQ(view->model()->rowCount(), kCities.size());
  for (int row = 0; row < kCities.size(); ++row)
    EXPECT_EQ(view->model()->index(row, 0).data().toString(), kCities[row]);
  // Row 1 is current because the choice was set to that item before opening.
  EXPECT_EQ(view->currentIndex().row(), 1);

  // Each item's text at the start edge; the highlight on the current item alone.
  const auto rowPicture = [&](int row) {
    QApplication::processEvents();
    const QImage shot = view->viewport()->grab().toImage();
    const QRect area = view->visualRect(view->model()->index(row, 0));
    return std::pair(shot, area);
  };
  const auto highlighted = [&](int row) {
    const auto [shot, area] = rowPicture(row);
    // Samples 3 px inside the item's left edge at mid-height, the end edge and away from the
    // glyphs, so only the background colour is read.
    return near(QColor(shot.pixel(area.left() + 3, area.center().y())), Theme::secondary);
  };
  QApplication::processEvents();
  const QRect lineArea = inPage(text->editor());
  // The text field's ink start is mapped to global x, so it can be compared with the popup, which
  // lives in another window.
  const int fieldTextStart =
      page.mapToGlobal(QPoint(inkSpan(page.grab().toImage(), lineArea).first, 0)).x();
  for (int row = 0; row < kCities.size(); ++row) {
    const auto [shot, area] = rowPicture(row);
    const auto [start, end] = inkSpan(shot, area);
    // Within the list's frame and a glyph's bearing.
    EXPECT_NEAR(view->viewport()->mapToGlobal(QPoint(start, 0)).x(), fieldTextStart, 3)
        << "item " << row << " starts where the fields' text does";
    // end is the left-most ink. If it lies past the middle of the row, the item's text sits in the
    // right half.
    EXPECT_GT(end, area.width() / 2) << row;
    EXPECT_EQ(highlighted(row), row == 1) << row;
  }

  // The mouse moves the highlight, and so does the keyboard.
  QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(2, 0)).center());
  EXPECT_TRUE(eventually([&] { return view->currentIndex().row() == 2; }));
  EXPECT_TRUE(highlighted(2));
  EXPECT_FALSE(highlighted(1));
  // Up from row 2 moves the highlight to row 1.
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(view->currentIndex().row(), 1);
  EXPECT_TRUE(highlighted(1));
  EXPECT_EQ(dropController.text(), "کرج") << "moving the highlight chooses nothing";
}

TEST_F(DropDownTest, KeysWorkAsInACommonComboBox) {
  struct Case {
    const char* name;
    QString before;
    bool open;  // the keys go to the opened list
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    QString after;
    bool openAfter;
  };
  // On the closed field, Down and Up step the choice and stop at the first and last items, while
  // Alt+Down and Space open the list without a change. In the open list, arrows move the
  // highlight, Return or Enter chooses it, and Escape keeps the earlier choice.
  const Case cases[] = {
      {"down without a choice takes the first", "", false, {{Qt::Key_Down, {}}}, "تهران", false},
      {"down takes the next", "تهران", false, {{Qt::Key_Down, {}}}, "کرج", false},
      {"up takes the one before", "شیراز", false, {{Qt::Key_Up, {}}}, "کرج", false},
      {"down stays on the last", "شیراز", false, {{Qt::Key_Down, {}}}, "شیراز", false},
      {"up stays on the first", "تهران", false, {{Qt::Key_Up, {}}}, "تهران", false},
      {"alt+down opens", "کرج", false, {{Qt::Key_Down, Qt::AltModifier}}, "کرج", true},
      {"space opens", "کرج", false, {{Qt::Key_Space, {}}}, "کرج", true},
      {"down and enter in the list choose",
       "تهران",
       true,
       {{Qt::Key_Down, {}}, {Qt::Key_Down, {}}, {Qt::Key_Return, {}}},
       "شیراز",
       false},
      {"up and enter in the list choose",
       "کرج",
       true,
       {{Qt::Key_Up, {}}, {Qt::Key_Enter, {}}},
       "تهران",
       false},
      {"escape leaves the choice",
       "کرج",
       true,
       {{Qt::Key_Down, {}}, {Qt::Key_Escape, {}}},
       "کرج",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dropController.setText(c.before);
    combo()->setFocus();
    if (c.open) {
      // Cases marked open show the list first, and their keys then go to the view instead of the
      // combo box.
      combo()->showPopup();
      ASSERT_TRUE(eventually([&] { return popup()->isVisible(); }));
    }
    for (const auto& [key, modifiers] : c.keys)
      QTest::keyClick(c.open ? static_cast<QWidget*>(combo()->view()) : combo(), key, modifiers);
    QApplication::processEvents();
    EXPECT_EQ(dropController.text(), c.after);
    EXPECT_EQ(combo()->currentText(), c.after);
    EXPECT_EQ(popup()->isVisible(), c.openAfter);
    // Closes the list after each case so that the next case starts closed.
    combo()->hidePopup();
    ASSERT_TRUE(eventually([&] { return !popup()->isVisible(); }));
  }
}

// Each key goes where the keyboard's focus is: the field, or its list once open. Without a
// choice nothing is current: the first Down in the list highlights the first item, and
// Enter with nothing highlighted closes the list choosing nothing.
TEST_F(DropDownTest, WithoutAChoiceNothingIsCurrentUntilAKeyMovesTheHighlight) {
  using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
  const std::pair<Qt::Key, Qt::KeyboardModifiers> altDown{Qt::Key_Down, Qt::AltModifier};
  const std::pair<Qt::Key, Qt::KeyboardModifiers> f4{Qt::Key_F4, {}};
  const std::pair<Qt::Key, Qt::KeyboardModifiers> space{Qt::Key_Space, {}};
  const std::pair<Qt::Key, Qt::KeyboardModifiers> down{Qt::Key_Down, {}};
  const std::pair<Qt::Key, Qt::KeyboardModifiers> up{Qt::Key_Up, {}};
  const std::pair<Qt::Key, Qt::KeyboardModifiers> enter{Qt::Key_Return, {}};
  const std::pair<Qt::Key, Qt::KeyboardModifiers> escape{Qt::Key_Escape, {}};
  struct Case {
    const char* name;
    QString before;
    Keys keys;
    int highlighted;  // in the list left open; -1 for none
    QString after;
    bool openAfter;
  };
  // Trace from no choice: F4 opens with nothing highlighted, the first Down highlights row 0 and
  // the second row 1. End and PageDown from nothing both reach row 2, the last of three. On the
  // closed field, Down chooses the first item and Up chooses nothing.
  const Case cases[] = {
      {"alt+down opens with nothing highlighted", "", {altDown}, -1, "", true},
      {"f4 opens with nothing highlighted", "", {f4}, -1, "", true},
      {"space opens with nothing highlighted", "", {space}, -1, "", true},
      {"the first down highlights the first item", "", {altDown, down}, 0, "", true},
      {"the second down the second item", "", {f4, down, down}, 1, "", true},
      {"up highlights the first item", "", {space, up}, 0, "", true},
      {"end highlights the last item", "", {f4, {Qt::Key_End, {}}}, 2, "", true},
      {"home highlights the first item", "", {f4, {Qt::Key_Home, {}}}, 0, "", true},
      {"page down goes a page from the first item", "", {f4, {Qt::Key_PageDown, {}}}, 2, "", true},
      {"enter with nothing highlighted closes choosing nothing",
       "",
       {altDown, enter},
       -1,
       "",
       false},
      {"down and enter choose the first item", "", {altDown, down, enter}, -1, "تهران", false},
      {"escape after down chooses nothing", "", {f4, down, escape}, -1, "", false},
      {"opened again, nothing is highlighted", "", {f4, down, escape, f4}, -1, "", true},
      {"opened again, down highlights the first item",
       "",
       {f4, down, escape, f4, down},
       0,
       "",
       true},
      {"down on the closed field chooses the first item", "", {down}, -1, "تهران", false},
      {"up on the closed field chooses nothing", "", {up}, -1, "", false},
      {"with a choice the list opens with it highlighted", "کرج", {altDown}, 1, "کرج", true},
      {"with a choice down highlights the next", "کرج", {f4, down}, 2, "کرج", true},
      {"with a choice up and enter choose the one before",
       "کرج",
       {space, up, enter},
       -1,
       "تهران",
       false},
      {"with a choice enter keeps it", "کرج", {f4, enter}, -1, "کرج", false},
  };
  QAbstractItemView* view = combo()->view();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dropController.setText(c.before);
    combo()->setFocus();
    ASSERT_TRUE(eventually([&] { return combo()->hasFocus(); }));
    for (const auto& [key, modifiers] : c.keys) {
      // Sends each key to whatever has focus, so that once the list opens, later keys reach it
      // rather than the combo box.
      QTest::keyClick(QApplication::focusWidget(), key, modifiers);
      QApplication::processEvents();
    }
    EXPECT_EQ(dropController.text(), c.after);
    EXPECT_EQ(combo()->currentText(), c.after);
    ASSERT_EQ(popup()->isVisible(), c.openAfter);
    if (c.openAfter) {
      const QModelIndexList selected = view->selectionModel()->selectedIndexes();
      EXPECT_EQ(selected.isEmpty() ? -1 : selected.front().row(), c.highlighted);
      // Both the selection and the current index must name the same row, or none when -1 is
      // expected.
      EXPECT_EQ(view->currentIndex().row(), c.highlighted) << "the current item is the one marked";
    }
    combo()->hidePopup();
    ASSERT_TRUE(eventually([&] { return !popup()->isVisible(); }));
  }
}

TEST_F(DropDownTest, WhileNotEnabledKeysDoNothing) {
  combo()->setFocus();
  ASSERT_TRUE(combo()->hasFocus());
  drop->setInteractive(false);  // view mode after an edit: the focus may still be there
  for (const auto& [key, modifiers] :
       std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{{Qt::Key_Down, {}},
                                                              {Qt::Key_Up, {}},
                                                              {Qt::Key_PageDown, {}},
                                                              {Qt::Key_End, {}},
                                                              {Qt::Key_Space, {}},
                                                              {Qt::Key_F4, {}},
                                                              {Qt::Key_Down, Qt::AltModifier}}) {
    QTest::keyClick(combo(), key, modifiers);
    QApplication::processEvents();
    EXPECT_EQ(dropController.text(), "تهران") << key;
    EXPECT_FALSE(popup()->isVisible()) << key;
  }
  // Typing a letter would choose the first item it starts.
  QTest::sendKeyEvent(QTest::Click, combo(), Qt::Key_unknown, QString("ک"), Qt::NoModifier);
  EXPECT_EQ(dropController.text(), "تهران");
  combo()->showPopup();  // as an accessibility client's press would
  QApplication::processEvents();
  EXPECT_FALSE(popup()->isVisible());

  // Once interactive again, Down steps from the first item to the second.
  drop->setInteractive(true);
  QTest::keyClick(combo(), Qt::Key_Down);
  EXPECT_EQ(dropController.text(), "کرج");
}

// The wheel scrolls what holds the field: passing over an unfocused drop-down it changes
// no choice; a focused one steps through its choices as a common combo box does.
TEST_F(DropDownTest, TheWheelChangesTheChoiceOnlyWhileTheDropDownHasTheFocus) {
  struct WheelCatcher : QObject {
    int wheels = 0;
    // Counts every wheel event that reaches the page and returns false, so the filter swallows
    // none of them.
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Wheel)
        ++wheels;
      return false;
    }
  } catcher;
  page.installEventFilter(&catcher);
  text->editor()->setFocus();
  ASSERT_TRUE(eventually([&] { return text->editor()->hasFocus(); }));
  // With the text field focused, one step over the drop-down must leave the choice alone and pass
  // on to the page.
  turnWheel(combo(), 1);
  EXPECT_EQ(dropController.text(), "تهران");
  EXPECT_GE(catcher.wheels, 1) << "the wheel goes on to the page";

  combo()->setFocus();
  ASSERT_TRUE(eventually([&] { return combo()->hasFocus(); }));
  turnWheel(combo(), 1);
  // With focus on the combo box, one step moves the choice from the first item to the second.
  EXPECT_EQ(dropController.text(), "کرج");

  drop->setInteractive(false);
  turnWheel(combo(), 1);
  // Not interactive, so the same step changes nothing.
  EXPECT_EQ(dropController.text(), "کرج");
}

}  // namespace
