#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "focus_ring_check.h"
#include "list_table_fixture.h"
#include "listening_screen_reader.h"
#include "pages/crud_views/account/account_crud_view.h"

// The accounts' heading row as a keyboard, a mouse and a screen-reader user meet it: a Tab stop
// of its own before the rows, whose headings sort from the keyboard as a click does and keep
// their mark through a select-all.
namespace {

class ListHeaderTest : public ListTableTest {
 protected:
  QLineEdit* search() const { return page->findChild<QLineEdit*>("searchField"); }
  QAccessibleInterface* tree() const { return QAccessible::queryAccessibleInterface(view()); }
  // The heading of a section as the accessibility tree has it: the column headers come right
  // after the corner.
  QAccessibleInterface* heading(int section) const { return tree()->child(section + 1); }

  // The section whose heading the tree marks focused; -1 for none, -2 for more than one.
  int focusedHeading() const {
    int focused = -1;
    for (int section = 0; section < header()->count(); ++section) {
      if (heading(section)->state().focused)
        focused = focused == -1 ? section : -2;
    }
    return focused;
  }

  void tabToTheHeader() {
    search()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return search()->hasFocus(); }));
    for (int tabs = 0; tabs < 20 && !header()->hasFocus(); ++tabs)
      key(Qt::Key_Tab);
    ASSERT_TRUE(header()->hasFocus()) << "Tab never reached the heading row";
  }

  // The keyboard on the heading of `section`, counted from the first.
  void keyTo(int section) {
    ASSERT_NO_FATAL_FAILURE(tabToTheHeader());
    for (int i = 0; i < header()->count(); ++i)
      key(Qt::Key_Right);
    for (int i = 0; i < section; ++i)
      key(Qt::Key_Left);
    ASSERT_EQ(focusedHeading(), section);
  }

  QRect sectionRect(int section) const {
    return QRect(header()->sectionViewportPosition(section), 0, header()->sectionSize(section),
                 header()->height());
  }

  void click(int section) {
    QTest::mouseClick(header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      sectionRect(section).center());
    QApplication::processEvents();
  }

  // The way the arrow drawn on a heading points, told from the heading row drawn unsorted;
  // none when no arrow is drawn. A focus ring round the heading is left out.
  std::optional<bool> arrowOn(int section, const QImage& unsorted) const {
    const DrawnArrow arrow = drawnArrow(unsorted, header()->grab().toImage(),
                                        sectionRect(section).adjusted(5, 5, -5, -5));
    return arrow.bounds.isValid() ? std::optional<bool>(arrow.pointsUp) : std::nullopt;
  }

  QString firstAccountNumber() const {
    return model()
        ->index(0, kAccountNumber + (table()->showsCheckboxColumn() ? 1 : 0))
        .data()
        .toString();
  }

  // A text column whose sort shows in the rows' order: "1001" up to "1012".
  static constexpr int kAccountNumber = 3;
};

// Tab stops at the heading row, then at the rows, then leaves the table; Shift+Tab goes the same
// way back. The rows are still one stop.
TEST_F(ListHeaderTest, TheHeadingRowIsATabStopJustBeforeTheRows) {
  for (bool selectMode : {false, true}) {
    SCOPED_TRACE(selectMode ? "select mode" : "list mode");
    if (selectMode)
      toggleSelectMode();
    ASSERT_NO_FATAL_FAILURE(tabToTheHeader());
    QWidget* before = nullptr;
    key(Qt::Key_Backtab);
    before = QApplication::focusWidget();
    EXPECT_NE(before, view());
    key(Qt::Key_Tab);
    ASSERT_TRUE(header()->hasFocus());
    key(Qt::Key_Tab);
    EXPECT_TRUE(view()->hasFocus()) << "the rows do not follow the heading row";
    key(Qt::Key_Tab);
    EXPECT_FALSE(view()->hasFocus()) << "the rows are more than one stop";
    EXPECT_FALSE(header()->hasFocus());
    key(Qt::Key_Backtab);
    EXPECT_TRUE(view()->hasFocus());
    key(Qt::Key_Backtab);
    EXPECT_TRUE(header()->hasFocus()) << "Shift+Tab from the rows went elsewhere";
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);
  }
}

// Left and Right go to the heading on that side, as the headings are drawn right to left, and
// stop at the ends; in select mode the select-all box is the first stop.
TEST_F(ListHeaderTest, LeftAndRightMoveBetweenTheHeadingsAsTheyAreDrawn) {
  for (bool selectMode : {false, true}) {
    SCOPED_TRACE(selectMode ? "select mode" : "list mode");
    if (selectMode)
      toggleSelectMode();
    const int last = header()->count() - 1;
    ASSERT_GT(sectionRect(0).left(), sectionRect(last).left()) << "not drawn right to left";
    ASSERT_NO_FATAL_FAILURE(tabToTheHeader());
    if (selectMode) {  // from where the list mode's steps left it
      for (int i = 0; i < last; ++i)
        key(Qt::Key_Right);
    }
    EXPECT_EQ(focusedHeading(), 0) << "not on the rightmost heading";
    const std::vector<KeyStep> steps{{"Right at the right end", Qt::Key_Right, 0},
                                     {"Left", Qt::Key_Left, 1},
                                     {"Left", Qt::Key_Left, 2},
                                     {"Right", Qt::Key_Right, 1},
                                     {"Left", Qt::Key_Left, 2},
                                     {"Left", Qt::Key_Left, 3},
                                     {"Left", Qt::Key_Left, last == 3 ? 3 : 4},
                                     {"Left at the left end", Qt::Key_Left, last}};
    for (const KeyStep& step : steps) {
      SCOPED_TRACE(step.name);
      key(step.key);
      EXPECT_EQ(focusedHeading(), step.place);
      EXPECT_TRUE(header()->hasFocus());
    }
    EXPECT_EQ(page->sortColumnIndex(), std::nullopt) << "moving sorted";
  }
}

// Space, Return and Enter on a heading sort by it as a click does: the first press ascending,
// every next one, by key or by click, the other way; the arrow shows the way.
TEST_F(ListHeaderTest, SpaceAndReturnOnAHeadingSortAsAClickDoes) {
  const QImage unsorted = header()->grab().toImage();
  ASSERT_EQ(arrowOn(kAccountNumber, unsorted), std::nullopt);
  ASSERT_NO_FATAL_FAILURE(keyTo(kAccountNumber));
  struct Press {
    const char* name;
    std::optional<Qt::Key> key;  // none: a click
    bool ascending;
    const char* first;
  };
  const Press presses[] = {{"Space", Qt::Key_Space, true, "1001"},
                           {"Return", Qt::Key_Return, false, "1012"},
                           {"a click", std::nullopt, true, "1001"},
                           {"Enter", Qt::Key_Enter, false, "1012"},
                           {"Space", Qt::Key_Space, true, "1001"}};
  for (const Press& press : presses) {
    SCOPED_TRACE(press.name);
    if (press.key) {
      key(*press.key);
    } else {
      click(kAccountNumber);
      header()->setFocus(Qt::TabFocusReason);
    }
    EXPECT_EQ(page->sortColumnIndex(), kAccountNumber);
    EXPECT_EQ(page->sortAscending(), press.ascending);
    EXPECT_EQ(firstAccountNumber(), press.first);
    EXPECT_EQ(arrowOn(kAccountNumber, unsorted), press.ascending) << "the mark";
    EXPECT_EQ(focusedHeading(), kAccountNumber);
  }
  EXPECT_EQ(navigator->currentPage(), page) << "a key on a heading opened a row";
}

// In select mode the select-all box is the first heading: Space, Return and Enter on it select
// every row and clear them again, as a click on it does.
TEST_F(ListHeaderTest, TheKeysOnTheSelectAllBoxSelectAllAsAClickDoes) {
  toggleSelectMode();
  ASSERT_NO_FATAL_FAILURE(tabToTheHeader());
  ASSERT_EQ(focusedHeading(), 0);
  const int all = source()->rowCount();
  const std::pair<Qt::Key, int> presses[] = {
      {Qt::Key_Space, all}, {Qt::Key_Return, 0}, {Qt::Key_Enter, all}, {Qt::Key_Space, 0}};
  for (const auto& [pressed, selected] : presses) {
    SCOPED_TRACE(QKeySequence(pressed).toString().toStdString());
    key(pressed);
    EXPECT_EQ(source()->selectedRowCount(), selected);
    EXPECT_EQ(model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(),
              selected ? Qt::Checked : Qt::Unchecked);
    EXPECT_TRUE(header()->hasFocus());
  }
  click(0);
  EXPECT_EQ(source()->selectedRowCount(), all) << "the click";
}

// The focused heading shows a ring round itself, clear of its title or box, the select-all box's
// as well as a title's; the rest of the heading row is drawn as without the focus.
TEST_F(ListHeaderTest, TheFocusedHeadingShowsARing) {
  for (bool selectMode : {false, true}) {
    SCOPED_TRACE(selectMode ? "select mode" : "list mode");
    if (selectMode)
      toggleSelectMode();
    for (int section : {0, 2}) {
      SCOPED_TRACE(section);
      ASSERT_NO_FATAL_FAILURE(keyTo(section));
      const QImage rest = drawnWithFocus(header(), search(), false);
      const QImage focused = drawnWithFocus(header(), search(), true);
      const QRect place = sectionRect(section);
      const QRect content = inkIn(rest, place.adjusted(5, 5, -5, -5));
      ASSERT_TRUE(content.isValid()) << "no title or box drawn";
      const FocusChange change = focusChange(rest, focused, content);
      EXPECT_TRUE(isPlainRing(change, place.size()))
          << change.changed << " pixels changed, within " << change.bounds.width() << "x"
          << change.bounds.height() << " of " << place.width() << "x" << place.height()
          << ", contrast " << change.contrast;
      EXPECT_TRUE(place.contains(change.bounds)) << "drawn outside its heading";
      EXPECT_EQ(change.inLabel, 0) << "drawn over the title or the box";
    }
  }
  toggleSelectMode();
  ASSERT_NO_FATAL_FAILURE(keyTo(kAccountNumber));
  key(Qt::Key_Space);
  EXPECT_TRUE(keepPicture(&window, "list-heading-focus.png"));
}

// A screen reader that asks where the keyboard is finds the focused heading, and nothing else,
// focused; every heading can take the focus. Once the rows have the focus, no heading has it.
TEST_F(ListHeaderTest, TheTreeMarksTheFocusedHeadingFocused) {
  for (bool selectMode : {false, true}) {
    SCOPED_TRACE(selectMode ? "select mode" : "list mode");
    if (selectMode)
      toggleSelectMode();
    ASSERT_NO_FATAL_FAILURE(keyTo(2));
    for (int section = 0; section < header()->count(); ++section)
      EXPECT_TRUE(heading(section)->state().focusable) << section;
    ASSERT_TRUE(tree()->focusChild());
    EXPECT_EQ(tree()->focusChild(), heading(2));
    for (int row = 0; row < model()->rowCount(); ++row)
      EXPECT_FALSE(tree()->tableInterface()->cellAt(row, 0)->state().focused) << row;
    key(Qt::Key_Tab);
    ASSERT_TRUE(view()->hasFocus());
    EXPECT_EQ(focusedHeading(), -1);
    search()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return search()->hasFocus(); }));
    EXPECT_EQ(focusedHeading(), -1);
  }
}

// The heading that takes the focus, by Tab or by an arrow key, is told to a screen reader as the
// focused child of the table, focused as the event goes out, and last: after the heading row.
TEST_F(ScreenReaderListTest, TheHeadingThatTakesTheFocusIsTold) {
  ListeningScreenReader reader;
  if (!qEnvironmentVariableIsSet("SCREEN_READER_RUNS"))
    GTEST_SKIP() << "no screen reader here: run_with_screen_reader.sh runs this";
  ASSERT_TRUE(ListeningScreenReader::switchedOn());
  QWidget* search = page->findChild<QLineEdit*>("searchField");
  search->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(eventually([&] { return search->hasFocus(); }));
  for (int tabs = 0; tabs < 20 && !header()->hasFocus(); ++tabs)
    key(Qt::Key_Tab);
  ASSERT_TRUE(header()->hasFocus());
  const auto lastHeard = [] {
    std::optional<Heard> last;
    for (const Heard& event : heard()) {
      if (event.type == QAccessible::Focus)
        last = event;
    }
    return last;
  };
  // The headings follow the corner.
  for (int child : {1, 2, 3}) {
    SCOPED_TRACE(child);
    ASSERT_TRUE(lastHeard()) << "no heading told";
    EXPECT_EQ(lastHeard()->child, child);
    EXPECT_TRUE(lastHeard()->state.focused);
    EXPECT_TRUE(lastHeard()->state.focusable);
    heard().clear();
    key(Qt::Key_Left);
  }
}

class ScreenReaderListHeaderTest : public ListHeaderTest {};

// The select-all box reads as a check box named in words, in the state it draws: checked after a
// click, mixed once a row is cleared, cleared and checked by Space; each press is told to the
// reader.
// The box drawn is the same as before.
TEST_F(ScreenReaderListHeaderTest, TheSelectAllBoxIsACheckBoxInTheStateItDraws) {
  ListeningScreenReader reader({QAccessible::StateChanged});
  if (!qEnvironmentVariableIsSet("SCREEN_READER_RUNS"))
    GTEST_SKIP() << "no screen reader here: run_with_screen_reader.sh runs this";
  ASSERT_TRUE(ListeningScreenReader::switchedOn());
  toggleSelectMode();
  EXPECT_EQ(model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("☐"));
  EXPECT_EQ(tree()->tableInterface()->columnDescription(0), QStringLiteral("انتخاب همه"));
  const auto keyOnTheBox = [this](Qt::Key pressed) {
    if (!header()->hasFocus())
      tabToTheHeader();
    ASSERT_EQ(focusedHeading(), 0);
    key(pressed);
  };
  const struct {
    const char* how;
    std::function<void()> act;
    bool checked;
    bool mixed;
    bool told;  // a press of the box, whose new state goes out
  } steps[] = {
      {"as it opens", [] {}, false, false, false},
      {"a click", [this] { click(0); }, true, false, true},
      {"a row's box cleared",
       [this] { model()->setData(model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole); }, false,
       true, false},
      {"Space, which clears a part selection", [&] { keyOnTheBox(Qt::Key_Space); }, false, false,
       true},
      {"Space again", [&] { keyOnTheBox(Qt::Key_Space); }, true, false, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.how);
    heard().clear();
    step.act();
    settleEvents();
    QAccessibleInterface* box = heading(0);
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("انتخاب همه"));
    EXPECT_TRUE(box->state().checkable);
    EXPECT_EQ(box->state().checked, step.checked);
    EXPECT_EQ(box->state().checkStateMixed, step.mixed);
    if (!step.told)
      continue;
    const auto told = std::find_if(heard().begin(), heard().end(), [](const Heard& event) {
      return event.type == QAccessible::StateChanged && event.child == 1;
    });
    ASSERT_NE(told, heard().end()) << "the box's new state is told";
    EXPECT_EQ(told->role, QAccessible::CheckBox);
    EXPECT_EQ(told->state.checked, step.checked);
  }
}

// A select-all and its clear, by a click on the box, leave the sort mark on its heading; the
// next click on that heading sorts the other way.
TEST_F(ListHeaderTest, TheSortMarkStaysThroughASelectAllAndItsClear) {
  toggleSelectMode();
  const QImage unsorted = header()->grab().toImage();
  toggleSelectMode();
  click(kAccountNumber);
  ASSERT_EQ(page->sortAscending(), true);
  toggleSelectMode();
  const int section = kAccountNumber + 1;  // after the box
  ASSERT_EQ(arrowOn(section, unsorted), true);
  for (int selected : {source()->rowCount(), 0}) {
    SCOPED_TRACE(selected ? "all selected" : "cleared");
    click(0);
    ASSERT_EQ(source()->selectedRowCount(), selected);
    EXPECT_EQ(arrowOn(section, unsorted), true) << "the mark";
    EXPECT_EQ(firstAccountNumber(), "1001");
  }
  click(section);
  EXPECT_EQ(page->sortAscending(), false);
  EXPECT_EQ(arrowOn(section, unsorted), false);
  EXPECT_EQ(firstAccountNumber(), "1012");
}

// A person's click (press, a pause, release) on a row that the table's bottom edge cuts acts on
// that row: nothing moves under the pointer while the button is held.
TEST_F(ListHeaderTest, AClickOnARowCutByTheBottomEdgeActs) {
  for (bool selectMode : {true, false}) {
    SCOPED_TRACE(selectMode ? "select mode" : "list mode");
    if (selectMode)
      toggleSelectMode();
    const int bottom = view()->viewport()->height();
    int cut = -1;
    for (int row = 0; row < model()->rowCount() && cut < 0; ++row) {
      const int top = view()->rowViewportPosition(row);
      if (top < bottom && top + view()->rowHeight(row) > bottom)
        cut = row;
    }
    ASSERT_GE(cut, 0) << "no row cut by the bottom edge";
    // In select mode on the row's box, else on a text.
    const QPoint at(section(cut, selectMode ? 0 : 2).center().x(),
                    (view()->rowViewportPosition(cut) + bottom) / 2);
    const auto clicked = accountOn(cut);
    const int scrolled = view()->verticalScrollBar()->value();
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(100);
    EXPECT_EQ(view()->verticalScrollBar()->value(), scrolled) << "moved under the pointer";
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    if (selectMode) {
      EXPECT_EQ(model()->index(cut, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
      toggleSelectMode();
    } else {
      auto* editor = dynamic_cast<AccountCrudView*>(navigator->currentPage());
      ASSERT_NE(editor, nullptr) << "the click opened nothing";
      EXPECT_EQ(editor->item()->id, clicked->id);
    }
  }
}

}  // namespace
