/*
 * Checks the accessible table view over a 3×2 item model. One test listens through a screen reader
 * to the focus and selection events Qt sends as the current cell moves. The other walks every
 * accessible child of the table and its headers. Before each test the fixture fills the model,
 * hides the vertical header, and shows, activates and focuses the view. QtWarnings collects Qt's
 * warnings so a test can look for a failure message afterwards.
 */
#include "widgets/accessible_table_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <vector>

#include "active_window.h"
#include "listening_screen_reader.h"
#include "qt_warnings.h"

// The table's interface against the events Qt itself sends while a screen reader listens.
namespace {

class AccessibleTableViewTest : public testing::Test {
 protected:
  // Each item's text is "row/column", so cell (1,1) reads "1/1" in the child test below.
  AccessibleTableViewTest() : model(3, 2) {
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 2; ++column)
        model.setItem(row, column, new QStandardItem(QString("%1/%2").arg(row).arg(column)));
    model.setHorizontalHeaderLabels({"نام", "شهر"});
    view.setModel(&model);
    // Hiding the vertical header is what makes the corner and the row header children invisible in
    // the second test.
    view.verticalHeader()->hide();
    view.resize(400, 300);
    view.show();
    // A window that never becomes active is reported as a failure, but the fixture still goes on
    // to focus the view.
    EXPECT_TRUE(activated(&view));
    view.setFocus();  // Qt tells of the current cell only while the view has the focus
  }

  // Declared before the model and the view, so it is built before both and destroyed after both.
  QtWarnings warnings;
  QStandardItemModel model;
  AccessibleTableView view;
};

// Runs only where run_with_screen_reader.sh has switched a screen reader on.
class ScreenReaderTableTest : public AccessibleTableViewTest {};

TEST_F(ScreenReaderTableTest, QtsFocusAndSelectionEventsNameTheCellsTheyMean) {
  // The reader is built before the skip check, which looks only at the environment variable.
  ListeningScreenReader reader;
  if (!qEnvironmentVariableIsSet("SCREEN_READER_RUNS"))
    GTEST_SKIP() << "no screen reader here: run_with_screen_reader.sh runs this";
  ASSERT_TRUE(ListeningScreenReader::switchedOn());
  const std::pair<int, int> cells[] = {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 0}};
  for (const auto& [row, column] : cells) {
    // Clearing the current index first makes every setCurrentIndex a real change, so Qt reports
    // even a cell that was current before.
    view.selectionModel()->clearCurrentIndex();
    // Emptied so that only the events caused by this one move are checked.
    heard().clear();
    view.setCurrentIndex(model.index(row, column));
    // Lets the events Qt posts for the move reach the reader before heard() is read.
    QApplication::processEvents();
    bool focus = false;
    // Every event heard must name the cell just made current, and at least one of them must be a
    // Focus event.
    for (const Heard& event : heard()) {
      SCOPED_TRACE(testing::Message() << "cell " << row << "," << column << " event " << event.type
                                      << " child " << event.child);
      focus = focus || event.type == QAccessible::Focus;
      EXPECT_EQ(event.row, row);
      EXPECT_EQ(event.column, column);
    }
    EXPECT_TRUE(focus) << "cell " << row << "," << column;
  }
  EXPECT_FALSE(QtWarnings::contains("Cannot create accessible child interface"))
      << QtWarnings::text();
}

TEST_F(AccessibleTableViewTest, EveryChildIndexComesBackAndHiddenHeadersAreInvisible) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
  // The children form a grid of (rows + 1) × (columns + 1) that counts the corner and both
  // headers: (3 + 1) × (2 + 1) = 12.
  ASSERT_EQ(table->childCount(), (3 + 1) * (2 + 1));
  for (int i = 0; i < table->childCount(); ++i) {
    QAccessibleInterface* child = table->child(i);
    ASSERT_TRUE(child) << i;
    EXPECT_EQ(table->indexOfChild(child), i);
    // The grid is three children wide, so i % 3 == 0 picks its first column: the corner at 0 and
    // the hidden row headers at 3, 6 and 9.
    const bool cornerOrRowHeader = i % 3 == 0;
    EXPECT_EQ(child->state().invisible, cornerOrRowHeader) << i;
  }
  EXPECT_EQ(table->child(1)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(table->child(2)->text(QAccessible::Name), "شهر");
  QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 1);
  EXPECT_EQ(cell->text(QAccessible::Name), "1/1");
  // Cell (1,1) sits in grid row 2, grid column 2, so its index is 2 × 3 + 2 = 8.
  EXPECT_EQ(table->indexOfChild(cell), 8);
  ASSERT_EQ(cell->tableCellInterface()->columnHeaderCells().size(), 1);
  EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells()[0]->text(QAccessible::Name), "شهر");
  EXPECT_TRUE(cell->tableCellInterface()->rowHeaderCells().isEmpty()) << "its header is hidden";
  // An index below zero, or one at childCount, gives no child.
  EXPECT_EQ(table->child(-1), nullptr);
  EXPECT_EQ(table->child(table->childCount()), nullptr);
}

}  // namespace
