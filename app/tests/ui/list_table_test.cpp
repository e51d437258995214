#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <optional>

#include "list_table_fixture.h"
#include "listening_screen_reader.h"
#include "pages/crud_views/account/account_crud_view.h"
#include "theme.h"
#include "widgets/crud_template.h"

// The accounts' list: its rows and its heading row.
namespace {

// Tab reaches the table once and leaves it with the next Tab, Shift+Tab the same way back.
TEST_F(ListTableTest, TheTableIsOneStopOfTheTabChain) {
  QWidget* search = page->findChild<QLineEdit*>("searchField");
  search->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(eventually([&] { return search->hasFocus(); }));
  int tabs = 0;
  while (!view()->hasFocus() && tabs < 20) {
    key(Qt::Key_Tab);
    ++tabs;
  }
  ASSERT_TRUE(view()->hasFocus()) << "Tab never reached the table";
  EXPECT_EQ(view()->currentIndex(), model()->index(0, 0));
  key(Qt::Key_Tab);
  EXPECT_FALSE(view()->hasFocus()) << "Tab stayed in the table";
  QWidget* after = QApplication::focusWidget();
  key(Qt::Key_Backtab);
  EXPECT_TRUE(view()->hasFocus());
  EXPECT_EQ(view()->currentIndex(), model()->index(0, 0));
  key(Qt::Key_Backtab);
  EXPECT_FALSE(view()->hasFocus()) << "Shift+Tab stayed in the table";
  EXPECT_NE(QApplication::focusWidget(), after);
}

// Each key from the row before it, in and out of select mode; the current cell is always
// its row's first.
TEST_F(ListTableTest, KeysMoveTheCurrentRowWithinThePageShown) {
  const int lastRow = 9;  // ten rows a page
  const int page = view()->viewport()->height() / PaginatedTable::kDataRowHeight;
  ASSERT_GT(page, 1);
  ASSERT_LT(page, lastRow);
  const std::vector<KeyStep> steps{{"Down", Qt::Key_Down, 1},
                                   {"Down", Qt::Key_Down, 2},
                                   {"Up", Qt::Key_Up, 1},
                                   {"Left", Qt::Key_Left, 1},
                                   {"Right", Qt::Key_Right, 1},
                                   {"End", Qt::Key_End, lastRow},
                                   {"Down at the end", Qt::Key_Down, lastRow},
                                   {"Home", Qt::Key_Home, 0},
                                   {"Up at the top", Qt::Key_Up, 0},
                                   {"Page Down", Qt::Key_PageDown, page},
                                   {"Page Down", Qt::Key_PageDown, std::min(2 * page, lastRow)},
                                   {"Page Up", Qt::Key_PageUp, std::min(2 * page, lastRow) - page},
                                   {"Page Up at the top", Qt::Key_PageUp, 0}};
  for (bool selectMode : {false, true}) {
    if (selectMode) {
      toggleSelectMode();
    }
    focusTable();
    view()->setCurrentIndex(model()->index(0, 0));
    for (const KeyStep& step : steps) {
      SCOPED_TRACE(testing::Message() << step.name << (selectMode ? " in select mode" : ""));
      key(step.key);
      EXPECT_EQ(view()->currentIndex().row(), step.place);
      EXPECT_EQ(view()->currentIndex().column(), 0);
      EXPECT_TRUE(view()->hasFocus());
    }
    EXPECT_EQ(table()->firstRowIndex(), 0) << "the keys changed the table page";
  }
  // The paginator still changes pages; the current row goes to the new page's first.
  table()->nextPage();
  EXPECT_EQ(view()->currentIndex(), model()->index(0, 0));
}

// The first cell of the current row reports the focus: when the row changes by key or click,
// and when the focus comes back to the table.
TEST_F(ScreenReaderListTest, TheCurrentRowsFirstCellHoldsTheFocus) {
  ListeningScreenReader reader;
  if (!qEnvironmentVariableIsSet("SCREEN_READER_RUNS"))
    GTEST_SKIP() << "no screen reader here: run_with_screen_reader.sh runs this";
  ASSERT_TRUE(ListeningScreenReader::switchedOn());
  const auto lastFocus = [] {
    std::optional<Heard> last;
    for (const Heard& event : heard()) {
      if (event.type == QAccessible::Focus && event.child >= 0) {
        last = event;
      }
    }
    return last;
  };
  for (bool selectMode : {false, true}) {
    SCOPED_TRACE(selectMode ? "select mode" : "list mode");
    if (selectMode) {
      toggleSelectMode();
    }
    QWidget* search = page->findChild<QLineEdit*>("searchField");
    search->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return search->hasFocus(); }));
    view()->selectionModel()->clearCurrentIndex();
    heard().clear();
    focusTable();
    QApplication::processEvents();
    ASSERT_TRUE(lastFocus());
    EXPECT_EQ(lastFocus()->row, 0);
    EXPECT_EQ(lastFocus()->column, 0);

    key(Qt::Key_Down);
    ASSERT_TRUE(lastFocus());
    EXPECT_EQ(lastFocus()->row, 1);
    EXPECT_EQ(lastFocus()->column, 0);

    heard().clear();
    if (selectMode) {  // a click outside select mode opens the row
      QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, section(3, 2).center());
    } else {
      key(Qt::Key_Down);
      key(Qt::Key_Down);
    }
    QApplication::processEvents();
    for (const Heard& event : heard()) {
      if (event.type == QAccessible::Focus && event.child >= 0) {
        EXPECT_EQ(event.column, 0) << "a cell other than the row's first was focused";
      }
    }
    ASSERT_TRUE(lastFocus());
    EXPECT_EQ(lastFocus()->row, 3);

    search->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return search->hasFocus(); }));
    heard().clear();
    focusTable();
    QApplication::processEvents();
    ASSERT_TRUE(lastFocus()) << "coming back, the table named no cell";
    EXPECT_EQ(lastFocus()->row, 3);
    EXPECT_EQ(lastFocus()->column, 0);
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(view());
    ASSERT_TRUE(tree->focusChild());
    EXPECT_EQ(tree->focusChild(), tree->tableInterface()->cellAt(3, 0));
  }
}

// The footer's box is named by its choice, as every combo box here is; its label comes along.
TEST_F(ScreenReaderListTest, TheRowsPerPageBoxIsLabelled) {
  auto* box = page->findChild<QComboBox*>("rowsPerPage");
  ASSERT_TRUE(box);
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
  EXPECT_EQ(labelsOf(node), QStringList{"Rows per page:"});
  EXPECT_EQ(node->text(QAccessible::Value), "10");
}

// The cell that a focus event names says that it holds the focus, as a screen reader asks it
// when the event comes; once the focus has left the table, it no longer does.
TEST_F(ScreenReaderListTest, TheCellAFocusEventNamesIsFocused) {
  ListeningScreenReader reader;
  if (!qEnvironmentVariableIsSet("SCREEN_READER_RUNS"))
    GTEST_SKIP() << "no screen reader here: run_with_screen_reader.sh runs this";
  ASSERT_TRUE(ListeningScreenReader::switchedOn());
  heard().clear();
  focusTable();
  key(Qt::Key_Down);
  int told = 0;
  for (const Heard& event : heard()) {
    if (event.type != QAccessible::Focus || event.child < 0)
      continue;
    SCOPED_TRACE(testing::Message() << "row " << event.row);
    ++told;
    EXPECT_TRUE(event.state.focusable);
    EXPECT_TRUE(event.state.focused);
  }
  EXPECT_GE(told, 2) << "the table named no cell as it took the focus and moved";
  QWidget* search = page->findChild<QLineEdit*>("searchField");
  search->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(eventually([&] { return search->hasFocus(); }));
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(view());
  EXPECT_FALSE(tree->tableInterface()->cellAt(1, 0)->state().focused);
}

// Enter and Space open the current row's record in the editor's view mode, as a tap does; in
// select mode they open nothing, and Space turns the row's box over whichever cell was
// clicked last.
TEST_F(ListTableTest, EnterAndSpaceOpenTheRowOrTurnItsBoxOver) {
  for (int openKey : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
    SCOPED_TRACE(QKeySequence(openKey).toString().toStdString());
    focusTable();
    view()->setCurrentIndex(model()->index(0, 0));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    const auto shown = accountOn(2);
    ASSERT_TRUE(shown);
    key(openKey);
    auto* editor = dynamic_cast<AccountCrudView*>(navigator->currentPage());
    ASSERT_NE(editor, nullptr) << "the key opened nothing";
    ASSERT_TRUE(editor->item());
    EXPECT_EQ(editor->item()->id, shown->id);
    ASSERT_TRUE(eventually([&] { return editor->crudTemplate(); }));
    EXPECT_FALSE(editor->crudTemplate()->editMode());
    navigator->pop();
    ASSERT_EQ(navigator->currentPage(), page);
    QApplication::processEvents();
  }

  toggleSelectMode();
  QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    section(3, 2).center());  // a text cell
  focusTable();
  EXPECT_EQ(view()->currentIndex().row(), 3);
  const auto toggled = accountOn(3);
  key(Qt::Key_Space);
  EXPECT_EQ(model()->index(3, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(source()->selectedRowCount(), 1);
  EXPECT_EQ(accountOn(3)->id, toggled->id);
  EXPECT_EQ(view()->currentIndex(), model()->index(3, 0)) << "the row stays current";
  key(Qt::Key_Enter);
  key(Qt::Key_Return);
  EXPECT_EQ(navigator->currentPage(), page) << "select mode opens nothing";
  key(Qt::Key_Space);
  EXPECT_EQ(source()->selectedRowCount(), 0);
}

// A screen reader that asks where the keyboard is finds the current row's first cell focused
// while the table has the focus, and no cell focused while the focus is elsewhere; every cell
// of the rows can take the focus, and no heading holds it while the rows do.
TEST_F(ListTableTest, TheCurrentCellIsFocusedWhileTheTableHasTheFocus) {
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(view());
  ASSERT_TRUE(tree && tree->tableInterface());
  using Cells = std::vector<std::pair<int, int>>;
  const auto cellsThat = [&](auto holds) {
    Cells cells;
    for (int row = 0; row < model()->rowCount(); ++row) {
      for (int column = 0; column < model()->columnCount(); ++column) {
        if (holds(tree->tableInterface()->cellAt(row, column)->state()))
          cells.emplace_back(row, column);
      }
    }
    return cells;
  };
  const auto focusedCells = [&] {
    return cellsThat([](const QAccessible::State& state) { return bool(state.focused); });
  };
  QWidget* search = page->findChild<QLineEdit*>("searchField");
  for (bool selectMode : {false, true}) {
    SCOPED_TRACE(selectMode ? "select mode" : "list mode");
    if (selectMode) {
      toggleSelectMode();
    }
    focusTable();
    view()->setCurrentIndex(model()->index(0, 0));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(focusedCells(), (Cells{{2, 0}}));
    EXPECT_EQ(
        cellsThat([](const QAccessible::State& state) { return bool(state.focusable); }).size(),
        std::size_t(model()->rowCount() * model()->columnCount()));
    ASSERT_TRUE(tree->focusChild());
    EXPECT_TRUE(tree->focusChild()->state().focused);
    EXPECT_FALSE(tree->child(1)->state().focused) << "a heading";

    search->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return search->hasFocus(); }));
    EXPECT_EQ(focusedCells(), Cells{}) << "a cell is focused while the search field has the focus";
  }
}

// The pointer entering a row colours all of it and moves nothing in it: the check box and the
// texts stay where they were drawn, and a click where the box was drawn turns it over.
TEST_F(ListTableTest, APointerOverARowColoursItWholeAndMovesNothing) {
  toggleSelectMode();
  const int row = 1;
  const int columns = model()->columnCount();
  const QImage before = rows();
  const QRect box = inkIn(before, section(row, 0).adjusted(1, 1, -1, -1));
  ASSERT_TRUE(box.isValid()) << "no check box drawn";
  std::vector<QRect> texts;
  for (int column = 1; column < columns; ++column) {
    texts.push_back(inkIn(before, section(row, column).adjusted(1, 1, -1, -1)));
    ASSERT_TRUE(texts.back().isValid()) << "no text in column " << column;
  }
  // Beside the content of every cell, away from the lines.
  const auto besideContent = [&](int column) {
    const QRect cell = section(row, column);
    return QPoint(cell.left() + cell.width() / 2, cell.top() + 3);
  };
  for (int column = 0; column < columns; ++column) {
    EXPECT_FALSE(sameColour(before.pixel(besideContent(column)), Theme::secondary))
        << "column " << column << " coloured at rest";
  }

  for (int under : {0, 2}) {
    SCOPED_TRACE(testing::Message() << "pointer over column " << under);
    hover(section(row, under).center());
    const QImage hovered = rows();
    for (int column = 0; column < columns; ++column) {
      EXPECT_TRUE(sameColour(hovered.pixel(besideContent(column)), Theme::secondary))
          << "column " << column << " not coloured";
    }
    EXPECT_TRUE(inPlace(inkIn(hovered, section(row, 0).adjusted(1, 1, -1, -1)), box))
        << "the box moved";
    for (int column = 1; column < columns; ++column) {
      EXPECT_TRUE(
          inPlace(inkIn(hovered, section(row, column).adjusted(1, 1, -1, -1)), texts[column - 1]))
          << "the text of column " << column << " moved";
    }
    EXPECT_FALSE(sameColour(hovered.pixel(besideContent(0) + QPoint(0, 48)), Theme::secondary))
        << "the next row coloured";
  }

  hover(box.center());
  QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
  EXPECT_EQ(source()->selectedRowCount(), 1) << "the click where the box is drawn missed it";
  EXPECT_EQ(model()->index(row, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

// The current row is marked while the table has the focus, and not otherwise; the mark is not
// the hover colour.
TEST_F(ListTableTest, TheCurrentRowIsMarkedWhileTheTableHasTheFocus) {
  focusTable();
  key(Qt::Key_Down);
  const QImage focused = rows();
  page->findChild<QLineEdit*>("searchField")->setFocus();
  ASSERT_TRUE(eventually([&] { return !view()->hasFocus(); }));
  QApplication::processEvents();
  const QImage unfocused = rows();
  const QRect current = section(1, 0) | section(1, model()->columnCount() - 1);
  int marked = 0;
  for (int x = current.left() + 2; x < current.right() - 2; ++x) {
    const QRgb top = focused.pixel(x, current.top() + 1);
    marked += top != unfocused.pixel(x, current.top() + 1) && qGray(top) < 160 &&
              !sameColour(top, Theme::secondary);
  }
  EXPECT_GT(marked, current.width() * 9 / 10) << "the row's edge is not marked along its length";
  EXPECT_EQ(focused.copy(section(5, 0) | section(5, model()->columnCount() - 1)),
            unfocused.copy(section(5, 0) | section(5, model()->columnCount() - 1)))
      << "another row marked";
}

// The margin at the table's edges and the spacing between columns, at rest and hovered: long
// texts fill their cells from their leading edge, right to left.
TEST_F(ListTableTest, CellsKeepTheMarginAndTheColumnSpacing) {
  for (const auto& account : db<AccountDatabase>()->getAll()) {
    account->type = QString(60, QChar(0x0645));  // م
    account->bankName = QString(60, QChar(0x0645));
    account->accountNumber = QString(60, QChar(0x0645));
    db<AccountDatabase>()->update(account);
  }
  openShown();
  toggleSelectMode();
  const int columns = model()->columnCount();  // the box, the id, then three texts
  const int width = view()->viewport()->width();
  const int margin = PaginatedTable::kHorizontalMargin;
  const int half = PaginatedTable::kColumnSpacing / 2;
  for (bool hovered : {false, true}) {
    SCOPED_TRACE(hovered ? "hovered" : "at rest");
    if (hovered) {
      hover(section(0, 3).center());
    }
    const QImage image = rows();
    const QRect box = inkIn(image, section(0, 0).adjusted(1, 1, -1, -1));
    ASSERT_TRUE(box.isValid());
    EXPECT_GE(width - 1 - box.right(), margin);
    EXPECT_LE(width - 1 - box.right(), margin + 1);
    std::vector<QRect> texts;
    for (int column = 2; column < columns; ++column) {
      SCOPED_TRACE(column);
      const QRect cell = section(0, column);
      const QRect ink = inkIn(image, cell.adjusted(1, 1, -1, -1));
      ASSERT_TRUE(ink.isValid());
      EXPECT_GE(cell.right() - ink.right(), half) << "from the leading line";
      EXPECT_LE(cell.right() - ink.right(), half + 2) << "from the leading line";
      EXPECT_GE(ink.left() - cell.left(), column == columns - 1 ? margin : half);
      if (!texts.empty()) {
        EXPECT_GE(texts.back().left() - ink.right() - 1, PaginatedTable::kColumnSpacing);
      }
      texts.push_back(ink);
    }
  }
}

// Ascending marks the column with an arrow pointing up, descending with one pointing down: in
// the text's colour, at least 8 high, beside the title and clear of it.
TEST_F(ListTableTest, TheSortArrowPointsTheSortsWayBesideTheTitle) {
  const int section = 2;  // the bank, a text column
  QHeaderView* h = header();
  const QRect area(h->sectionViewportPosition(section) + 1, 1, h->sectionSize(section) - 2,
                   h->height() - 2);
  const QImage unsorted = h->grab().toImage();
  const QRect title = inkIn(unsorted, area);
  ASSERT_TRUE(title.isValid());
  for (bool ascending : {true, false}) {
    SCOPED_TRACE(ascending ? "ascending" : "descending");
    page->listTemplate()->setSortIndicator(section, ascending);
    QApplication::processEvents();
    const DrawnArrow arrow = drawnArrow(unsorted, h->grab().toImage(), area);
    ASSERT_TRUE(arrow.bounds.isValid()) << "no arrow drawn";
    EXPECT_GE(arrow.bounds.height(), 8);
    EXPECT_FALSE(arrow.bounds.intersects(title)) << "the arrow is drawn over the title";
    EXPECT_LT(std::abs(arrow.bounds.center().y() - title.center().y()), 4)
        << "not beside the title";
    EXPECT_LE(arrow.darkest, qGray(Theme::headlineSmall().color.rgba()) + 40);
    EXPECT_EQ(arrow.pointsUp, ascending) << "the arrow does not point the sort's way";
  }
}

// In select mode the select-all box stands alone in its heading cell, whichever column is
// sorted.
TEST_F(ListTableTest, TheSelectAllBoxStandsAloneInItsCell) {
  toggleSelectMode();
  QHeaderView* h = header();
  const QRect cell(h->sectionViewportPosition(0) + 1, 1, h->sectionSize(0) - 2, h->height() - 2);
  const QImage unsorted = h->grab().toImage().copy(cell);
  for (int sorted : {0, 1}) {
    SCOPED_TRACE(sorted);
    page->listTemplate()->setSortIndicator(sorted, true);
    QApplication::processEvents();
    EXPECT_EQ(h->grab().toImage().copy(cell), unsorted);
  }
  const QRect ink = inkIn(unsorted, unsorted.rect());
  ASSERT_TRUE(ink.isValid()) << "no box drawn";
  const QRect rowBox = inkIn(rows(), section(0, 0).adjusted(1, 1, -1, -1));
  EXPECT_EQ(ink.width(), rowBox.width()) << "not a box like the rows' boxes";
  EXPECT_EQ(ink.height(), rowBox.height());
  EXPECT_EQ(ink.left() + cell.left(), rowBox.left()) << "not in line with the rows' boxes";
}

}  // namespace
