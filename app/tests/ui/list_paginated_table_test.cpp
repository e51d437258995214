#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "widgets/paginated_table.h"

namespace {

struct Row {
  bool selected = false;
  std::optional<qint64> id;
  std::optional<QString> name;
};

using RowPtr = std::shared_ptr<Row>;
using Rows = std::vector<RowPtr>;

class RowsSource : public CustomDataTableSource<Row> {
 public:
  RowsSource(std::shared_ptr<Items> items, ItemTap onItemTap)
      : CustomDataTableSource(
            std::move(items), std::move(onItemTap),
            {Columns<Row>::id(), Columns<Row>::text(QStringLiteral("نام"), &Row::name)}) {}
};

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
  void make(int count) {
    rows = makeRows(count);
    source = std::make_unique<RowsSource>(rows, [this](const RowPtr& r) { tapped.push_back(r); });
    std::vector<TableColumn> columns{
        {"id", ColumnWidth::small, true, [this](int c, bool a) { sorts.emplace_back(c, a); }},
        {"name", ColumnWidth::large, false, [this](int c, bool a) { sorts.emplace_back(c, a); }}};
    table = std::make_unique<PaginatedTable>(columns, source.get());
    table->resize(800, 600);
  }

  QAbstractItemModel* model() const { return table->view()->model(); }
  QString cell(int row, int column) const { return model()->index(row, column).data().toString(); }

  std::shared_ptr<Rows> rows;
  std::unique_ptr<RowsSource> source;
  std::unique_ptr<PaginatedTable> table;
  Rows tapped;
  std::vector<std::pair<int, bool>> sorts;
};

}  // namespace

TEST_F(PaginatedTableTest, PagesThroughRows) {
  make(25);
  EXPECT_EQ(table->rowsPerPage(), 10);
  EXPECT_EQ(model()->rowCount(), 10);
  EXPECT_EQ(table->rangeText(), "1–10 of 25");
  table->nextPage();
  table->nextPage();
  EXPECT_EQ(table->firstRowIndex(), 20);
  EXPECT_EQ(model()->rowCount(), 5);
  EXPECT_EQ(cell(0, 0), "21");
  table->nextPage();  // no page after the last
  EXPECT_EQ(table->firstRowIndex(), 20);
  table->previousPage();
  EXPECT_EQ(table->firstRowIndex(), 10);
  table->setRowsPerPage(20);
  EXPECT_EQ(table->firstRowIndex(), 0);
  EXPECT_EQ(model()->rowCount(), 20);
}

TEST_F(PaginatedTableTest, FirstRowClampsWhenRowsGo) {
  make(25);
  table->nextPage();
  table->nextPage();
  source->itemsDeleted({(*rows)[20], (*rows)[21], (*rows)[22], (*rows)[23], (*rows)[24]});
  EXPECT_EQ(table->firstRowIndex(), 10);
  EXPECT_EQ(model()->rowCount(), 10);
  EXPECT_EQ(cell(0, 0), "11");
  auto fresh = std::make_unique<RowsSource>(std::make_shared<Rows>(), nullptr);
  table->setSource(fresh.get());
  EXPECT_EQ(table->firstRowIndex(), 0);
  EXPECT_EQ(model()->rowCount(), 0);
  EXPECT_EQ(table->rangeText(), "0–0 of 0");
  table->setSource(source.get());
}

TEST_F(PaginatedTableTest, HeaderTapsSortWithTheTableDirection) {
  make(3);
  auto* header = table->view()->horizontalHeader();
  emit header->sectionClicked(1);
  table->setSortIndicator(1, true);
  emit header->sectionClicked(1);
  emit header->sectionClicked(0);
  ASSERT_EQ(sorts.size(), 3u);
  EXPECT_EQ(sorts[0], std::make_pair(1, true));
  EXPECT_EQ(sorts[1], std::make_pair(1, false));
  EXPECT_EQ(sorts[2], std::make_pair(0, true));
}

TEST_F(PaginatedTableTest, CheckBoxColumnSelectsAndRowTapsOpen) {
  make(3);
  EXPECT_EQ(model()->columnCount(), 2);
  emit table->view()->clicked(model()->index(1, 1));
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], (*rows)[1]);

  table->setShowCheckboxColumn(true);
  source->onSelectItemsTap(true);
  table->setOnSelectAll([this](std::optional<bool> v) { source->onSelectAll(v); });
  EXPECT_EQ(model()->columnCount(), 3);
  EXPECT_EQ(cell(0, 1), "1");
  model()->setData(model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
  EXPECT_TRUE((*rows)[2]->selected);
  EXPECT_EQ(model()->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  emit table->view()->clicked(model()->index(0, 1));
  EXPECT_EQ(tapped.size(), 1u);  // select mode: taps open nothing
  emit table->view()->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(source->selectedRowCount(), 0);  // one was selected: all cleared
  emit table->view()->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(source->selectedRowCount(), 3);
}

TEST_F(PaginatedTableTest, PageChangeScrollsToTop) {
  make(100);
  table->setRowsPerPage(50);
  QSignalSpy pages(table.get(), &PaginatedTable::pageChanged);
  table->view()->scrollToBottom();
  table->nextPage();
  EXPECT_EQ(pages.count(), 1);
  EXPECT_EQ(table->view()->rowAt(0), 0);
}
