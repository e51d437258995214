/*
 * Tests PaginatedTable over a two-column source of Row records: paging and the range text, pulling
 * the first row back when rows go or the source changes, teardown while the viewport still sends
 * events, header clicks turned into sort callbacks, the check-box column of select mode, scrolling
 * on a page change, and what the accessibility tree exposes. The fixture's make builds the rows, a
 * RowsSource sharing them, and a table whose column callbacks append to sorts while row taps
 * append to tapped. Each test calls make before touching table, model or source. Cells are read
 * through the view's model, so every column index moves up by one while the check-box column
 * shows.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "widgets/paginated_table.h"

namespace {

// The record shown in the table: selected is the flag the source sets and clears in select mode,
// and id and name back its two columns.
struct Row {
  bool selected = false;
  std::optional<qint64> id;
  std::optional<QString> name;
};

using RowPtr = std::shared_ptr<Row>;
using Rows = std::vector<RowPtr>;

// Binds Row to CustomDataTableSource with an id column and a text column read from Row::name; the
// header labels the tests see ("id", "name") come from the TableColumn list built in make.
class RowsSource : public CustomDataTableSource<Row> {
 public:
  RowsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
      : CustomDataTableSource(
            std::move(items), std::move(onItemTap),
            {Columns<Row>::id(), Columns<Row>::text(QStringLiteral("نام"), &Row::name)}) {}
};

// Builds count rows with ids 1 to count and names "n1" to "n<count>", so the row at zero-based
// position i has id i + 1; makeRows(25) gives ids 1 to 25, which is why the third page starts at
// "21". A count of zero gives an empty list.
std::shared_ptr<Rows> makeRows(int count) {
  auto rows = std::make_shared<Rows>();
  for (int i = 1; i <= count; ++i) {
    auto row = std::make_shared<Row>();
    row->id = i;
    row->name = QString("n%1").arg(i);
    rows->push_back(row);
  }
  return rows;
}

class PaginatedTableTest : public ::testing::Test {
 protected:
  // Each call replaces rows, source and table, so a test may call it again, as the teardown test
  // does once per case. Both column callbacks record (column, ascending) into sorts; the id column
  // is small and the name column large.
  void make(int count) {
    rows = makeRows(count);
    source = std::make_unique<RowsSource>(rows, [this](const RowPtr& r) { tapped.push_back(r); });
    std::vector<TableColumn> columns{
        {"id", ColumnWidth::small, true, [this](int c, bool a) { sorts.emplace_back(c, a); }},
        {"name", ColumnWidth::large, false, [this](int c, bool a) { sorts.emplace_back(c, a); }}};
    table = std::make_unique<PaginatedTable>(columns, source.get());
    // A fixed size gives the viewport room for the rows, which the scroll check and the accessible
    // hit tests depend on.
    table->resize(800, 600);
  }

  // Fetched through the view on every call, so it always reflects the model the table currently
  // has set.
  QAbstractItemModel* model() const { return table->view()->model(); }
  QString cell(int row, int column) const { return model()->index(row, column).data().toString(); }

  // Shared with source, so deletions and selections made through the source show up here.
  std::shared_ptr<Rows> rows;
  std::unique_ptr<RowsSource> source;
  std::unique_ptr<PaginatedTable> table;
  // Receives each row passed to the source's ItemTap.
  Rows tapped;
  // Every (column, ascending) pair a header callback was given, in call order.
  std::vector<std::pair<int, bool>> sorts;
};

}  // namespace

TEST_F(PaginatedTableTest, PagesThroughRows) {
  make(25);
  // 25 rows at 10 per page give pages starting at 0, 10 and 20; the range text is 1-based, so the
  // first page reads "1–10 of 25".
  EXPECT_EQ(table->rowsPerPage(), 10);
  EXPECT_EQ(model()->rowCount(), 10);
  EXPECT_EQ(table->rangeText(), "1–10 of 25");
  table->nextPage();
  table->nextPage();
  EXPECT_EQ(table->firstRowIndex(), 20);
  // The last page holds the remaining 25 − 20 = 5 rows.
  EXPECT_EQ(model()->rowCount(), 5);
  EXPECT_EQ(cell(0, 0), "21");
  table->nextPage();  // no page after the last
  EXPECT_EQ(table->firstRowIndex(), 20);
  table->previousPage();
  EXPECT_EQ(table->firstRowIndex(), 10);
  // Changing the page size goes back to the first page instead of keeping first row 10.
  table->setRowsPerPage(20);
  EXPECT_EQ(table->firstRowIndex(), 0);
  EXPECT_EQ(model()->rowCount(), 20);
}

TEST_F(PaginatedTableTest, FirstRowClampsWhenRowsGo) {
  make(25);
  table->nextPage();
  table->nextPage();
  // Removes the five rows of the third page (ids 21 to 25). That leaves 20 rows, so first row 20
  // would point past the end and is pulled back to 10, the start of the last page that still has
  // rows.
  source->itemsDeleted({(*rows)[20], (*rows)[21], (*rows)[22], (*rows)[23], (*rows)[24]});
  EXPECT_EQ(table->firstRowIndex(), 10);
  EXPECT_EQ(model()->rowCount(), 10);
  EXPECT_EQ(cell(0, 0), "11");
  // An empty source with no tap callback: the first row resets to 0 and the range text reads "0–0
  // of 0".
  auto fresh = std::make_unique<RowsSource>(std::make_shared<Rows>(), nullptr);
  table->setSource(fresh.get());
  EXPECT_EQ(table->firstRowIndex(), 0);
  EXPECT_EQ(model()->rowCount(), 0);
  EXPECT_EQ(table->rangeText(), "0–0 of 0");
  // Puts the fixture's source back so the table does not keep pointing at fresh, which is
  // destroyed at the end of the test body before the fixture's table goes.
  table->setSource(source.get());
}

// The view's viewport is destroyed after the view's own destructor has run and sends events
// while it goes: a table must go, shown or not, alone or with its page, without asking the view
// of them.
TEST_F(PaginatedTableTest, GoesWithItsViewWhileTheViewportStillSendsEvents) {
  // Each case says whether the table is shown first, and whether it goes alone or as the child of
  // a page widget that is destroyed instead.
  const struct {
    const char* name;
    bool shown;
    bool withItsPage;
  } cases[] = {
      {"shown, alone", true, false},
      {"shown, with its page", true, true},
      {"never shown, alone", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make(25);
    // QPointer becomes null once the viewport QObject is destroyed, so the final check proves the
    // viewport went along with the table.
    QPointer<QWidget> viewport = table->view()->viewport();
    auto page = std::make_unique<QWidget>();
    if (c.withItsPage) {
      // Hands the table to the page through Qt parenting; the fixture's pointer is null from here
      // on, and the page deletes the table when it goes.
      table.release()->setParent(page.get());
      page->resize(800, 600);
    }
    QWidget* shownWidget = c.withItsPage ? page.get() : table.get();
    if (c.shown) {
      shownWidget->show();
      // Lets the show and layout events run, so the viewport is live and sending events before the
      // teardown.
      QApplication::processEvents();
    }
    // Destroys the page, which deletes the table as its child, or else the table itself.
    c.withItsPage ? page.reset() : table.reset();
    EXPECT_TRUE(viewport.isNull());
  }
}

TEST_F(PaginatedTableTest, HeaderTapsSortWithTheTableDirection) {
  make(3);
  auto* header = table->view()->horizontalHeader();
  // With no sort indicator set, the first click on column 1 sorts ascending.
  emit header->sectionClicked(1);
  table->setSortIndicator(1, true);
  // The indicator now says column 1 ascending, so clicking the same column flips it to descending;
  // clicking another column then starts ascending, which shows the direction comes from the
  // table's own indicator.
  emit header->sectionClicked(1);
  emit header->sectionClicked(0);
  ASSERT_EQ(sorts.size(), 3u);
  EXPECT_EQ(sorts[0], std::make_pair(1, true));
  EXPECT_EQ(sorts[1], std::make_pair(1, false));
  EXPECT_EQ(sorts[2], std::make_pair(0, true));
}

TEST_F(PaginatedTableTest, CheckBoxColumnSelectsAndRowTapsOpen) {
  make(3);
  // Outside select mode there are two columns, and clicking any cell of a row taps that row.
  EXPECT_EQ(model()->columnCount(), 2);
  emit table->view()->clicked(model()->index(1, 1));
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], (*rows)[1]);

  // Select mode needs all three steps: the table shows the check-box column, the source enters
  // select mode, and the table's select-all is wired to the source.
  table->setShowCheckboxColumn(true);
  source->onSelectItemsTap(true);
  table->setOnSelectAll([this](std::optional<bool> v) { source->onSelectAll(v); });
  EXPECT_EQ(model()->columnCount(), 3);
  EXPECT_EQ(cell(0, 1), "1");
  // Checking a box through the model writes through to the shared Row, and the box then reads back
  // as checked.
  model()->setData(model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
  EXPECT_TRUE((*rows)[2]->selected);
  EXPECT_EQ(model()->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  emit table->view()->clicked(model()->index(0, 1));
  EXPECT_EQ(tapped.size(), 1u);  // select mode: taps open nothing
  // Section 0 is now the check-box header. With one row selected a click clears every row, and the
  // next click, with none selected, selects all three.
  emit table->view()->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(source->selectedRowCount(), 0);  // one was selected: all cleared
  emit table->view()->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(source->selectedRowCount(), 3);
}

TEST_F(PaginatedTableTest, PageChangeScrollsToTop) {
  make(100);
  // 100 rows at 50 per page, so there is a second page and the view can scroll before the page
  // changes.
  table->setRowsPerPage(50);
  QSignalSpy pages(table.get(), &PaginatedTable::pageChanged);
  table->view()->scrollToBottom();
  table->nextPage();
  EXPECT_EQ(pages.count(), 1);
  // rowAt(0) is the row at the top of the viewport; after the page change it is row 0 again, not
  // the bottom row scrolled to before.
  EXPECT_EQ(table->view()->rowAt(0), 0);
}

// What a screen reader finds: the headers, then every cell row by row, the check-box column
// as check boxes named by their row's id, each at the index Qt's own events give it (a row
// header column counts there, hidden as it is).
TEST_F(PaginatedTableTest, ReachesScreenReadersAsHeadersCellsAndCheckBoxes) {
  make(3);
  table->setShowCheckboxColumn(true);
  source->onSelectItemsTap(true);
  table->setOnSelectAll([this](std::optional<bool> v) { source->onSelectAll(v); });
  table->show();
  QApplication::processEvents();

  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(table->view());
  // Captured by reference in at, so setting it to 2 later changes the indexing for the view
  // without the check-box column.
  int columns = 3;
  // Children form a grid with one header row and one row-header column ahead of the cells,
  // starting after the corner at index 0. With 3 columns, at(header, 0) = 0·4 + 0 + 1 = 1, at(0,
  // 0) = 1·4 + 1 = 5 and at(2, 2) = 3·4 + 3 = 15.
  const auto at = [&](int row, int column) { return (row + 1) * (columns + 1) + column + 1; };
  const int header = -1;
  // Three rows plus the header row, times three columns plus the row-header column: 4 × 4 = 16
  // children.
  ASSERT_EQ(tree->childCount(), (3 + 1) * (columns + 1));
  struct Expected {
    int child;
    QAccessible::Role role;
    QString name;
  };
  const std::vector<Expected> expected{{at(header, 0), QAccessible::CheckBox, "انتخاب همه"},
                                       {at(header, 1), QAccessible::ColumnHeader, "id"},
                                       {at(header, 2), QAccessible::ColumnHeader, "name"},
                                       {at(0, 0), QAccessible::CheckBox, "1"},
                                       {at(0, 1), QAccessible::Cell, "1"},
                                       {at(0, 2), QAccessible::Cell, "n1"},
                                       {at(2, 0), QAccessible::CheckBox, "3"},
                                       {at(2, 2), QAccessible::Cell, "n3"}};
  // For each node: role, name, the index round trip, the parent, visibility, and that hit testing
  // at the centre of its rect finds the same node.
  for (const Expected& node : expected) {
    SCOPED_TRACE(node.child);
    QAccessibleInterface* child = tree->child(node.child);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->role(), node.role);
    EXPECT_EQ(child->text(QAccessible::Name), node.name);
    EXPECT_EQ(tree->indexOfChild(child), node.child);
    EXPECT_EQ(child->parent(), tree);
    EXPECT_FALSE(child->state().invisible);
    EXPECT_EQ(tree->childAt(child->rect().center().x(), child->rect().center().y()), child);
  }

  // Headers press as a click does: a sort, then select all.
  tree->child(at(header, 2))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  // The name header is view column 2 in select mode, but the callback gets 1, its index among the
  // TableColumns, ascending since no indicator was set.
  EXPECT_EQ(sorts, (std::vector<std::pair<int, bool>>{{1, true}}));
  tree->child(at(header, 0))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(source->selectedRowCount(), 3);

  // A box unchecked by its own action rebuilds the table under it: the box it was stays
  // safe to ask until the events run, and its place answers anew.
  QAccessibleInterface* box = tree->child(at(1, 0));
  box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE((*rows)[1]->selected);
  EXPECT_FALSE(box->isValid());
  EXPECT_TRUE(box->state().invalid);
  // Once events run, a fresh query of the same index reports the new box unchecked, while row 0,
  // still selected from select all, stays checked.
  QApplication::processEvents();
  EXPECT_FALSE(tree->child(at(1, 0))->state().checked);
  EXPECT_TRUE(tree->child(at(0, 0))->state().checked);

  // Out of select mode the first column is the id again, a plain cell.
  table->setShowCheckboxColumn(false);
  // Without the check-box column the grid is 4 × 3 = 12 children and at(0, 0) lands on the id
  // cell.
  columns = 2;
  ASSERT_EQ(tree->childCount(), (3 + 1) * (columns + 1));
  EXPECT_EQ(tree->child(at(0, 0))->role(), QAccessible::Cell);
  EXPECT_EQ(tree->child(at(0, 0))->text(QAccessible::Name), "1");
}
