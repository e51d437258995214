/*
 * Tests CustomDataTableSource through a three-column Place source, along with the free helpers
 * compareSortKeys and stableMergeSort it sorts with. The cases cover row cells and selection, taps
 * versus select mode, select all, sorting the shared list in place, edits that replace and
 * re-sort, and deletion by id, including lists the source itself hands out. SourceTest builds a
 * fresh list a, b, c with ids 1 to 3 before each test. The source holds that same shared vector,
 * so results are read straight from items.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "data_table_sources/abstract/custom_data_table_sources.h"

namespace {

// number backs the integer column, so missing and numeric sort keys can be tested next to text.
struct Place {
  bool selected = false;
  std::optional<qint64> id;
  std::optional<QString> name;
  std::optional<qint64> number;
};

using PlacePtr = std::shared_ptr<Place>;
using Places = std::vector<PlacePtr>;

// Builds a place with the given id; name and number stay missing unless given.
PlacePtr place(qint64 id, std::optional<QString> name = std::nullopt,
               std::optional<qint64> number = std::nullopt) {
  auto p = std::make_shared<Place>();
  p->id = id;
  p->name = std::move(name);
  p->number = number;
  return p;
}

class PlacesSource : public CustomDataTableSource<Place> {
 public:
  PlacesSource(std::shared_ptr<Items> items, ItemTap onItemTap)
      : CustomDataTableSource(
            std::move(items), std::move(onItemTap),
            {Columns<Place>::id(), Columns<Place>::text(QStringLiteral("نام"), &Place::name),
             Columns<Place>::integer(QStringLiteral("شماره"), &Place::number)}) {}
};

// Lists each item's name in order, with "-" for a missing one.
QStringList names(const Places& items) {
  QStringList out;
  for (const auto& item : items) {
    out << item->name.value_or("-");
  }
  return out;
}

class SourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    items = std::make_shared<Places>(Places{place(1, "a"), place(2, "b"), place(3, "c")});
    source =
        std::make_unique<PlacesSource>(items, [this](const PlacePtr& p) { tapped.push_back(p); });
  }

  std::shared_ptr<Places> items;
  std::unique_ptr<PlacesSource> source;
  Places tapped;
};

}  // namespace

TEST(CompareSortKeysTest, OrdersByKindAndRule) {
  // Persian: first letter only; آ is not in the alphabet text and comes first.
  EXPECT_LT(compareSortKeys(QString("آمل"), QString("اراک"), true), 0);
  EXPECT_LT(compareSortKeys(QString("اراک"), QString("بابل"), true), 0);
  // Only the first letter counts, so بابل and بم compare equal.
  EXPECT_EQ(compareSortKeys(QString("بابل"), QString("بم"), true), 0);
  EXPECT_GT(compareSortKeys(QString("اراک"), QString("بابل"), false), 0);
  // Only when both are Persian texts: with a Latin digit the codes decide (گ after ل).
  EXPECT_LT(compareSortKeys(QString("گل"), QString("لب"), true), 0);
  EXPECT_GT(compareSortKeys(QString("گل1"), QString("لب"), true), 0);
  // Integers by value, Latin texts by code units.
  EXPECT_LT(compareSortKeys(qint64(999), qint64(1000), true), 0);
  EXPECT_GT(compareSortKeys(qint64(999), qint64(1000), false), 0);
  EXPECT_LT(compareSortKeys(QString("B"), QString("a"), true), 0);
  EXPECT_GT(compareSortKeys(QString("ب"), QString("a"), true), 0);  // code units
  // Missing and mixed keys still compare.
  EXPECT_LT(compareSortKeys(SortKey{}, qint64(1), true), 0);
  EXPECT_LT(compareSortKeys(qint64(5), QString("x"), true), 0);
}

TEST(StableMergeSortTest, KeepsEqualItemsInOrder) {
  std::vector<std::pair<int, int>> v;
  for (int i = 0; i < 100; ++i) {
    // Only three distinct keys among 100 items, so equal keys are common; the second field records
    // each item's original position.
    v.emplace_back(i % 3, i);
  }
  stableMergeSort(v, [](const auto& a, const auto& b) { return a.first - b.first; });
  for (std::size_t i = 1; i < v.size(); ++i) {
    // Keys never decrease, and among equal keys the original positions stay in rising order.
    ASSERT_LE(v[i - 1].first, v[i].first);
    if (v[i - 1].first == v[i].first) {
      ASSERT_LT(v[i - 1].second, v[i].second);
    }
  }
}

TEST(StableMergeSortTest, StaysInBoundsForAnyComparison) {
  for (int n : {0, 1, 2, 7, 16, 33, 200}) {
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) {
      v[i] = i;
    }
    // A fixed seed makes the comparator's pseudo-random -1, 0 or 1 the same on every run, so no
    // two answers need agree.
    unsigned state = 12345;
    stableMergeSort(v, [&state](int, int) {
      state = state * 1103515245u + 12345u;
      return static_cast<int>((state >> 16) % 3) - 1;
    });
    // After sorting numerically, each value 0 to n − 1 must be found exactly once: nothing lost,
    // nothing doubled.
    std::sort(v.begin(), v.end());
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(v[i], i);  // every item still there, once
    }
  }
}

TEST_F(SourceTest, RowsShowCellsAndSelection) {
  items->at(1)->selected = true;
  // A fourth place with no name or number: its missing text shows as "" and its missing integer as
  // "null", and the key is its position, 3.
  items->push_back(place(4));
  const auto row = source->getRow(3);
  EXPECT_EQ(row.key, 3);
  EXPECT_EQ(row.cells, QStringList({"4", "", "null"}));
  EXPECT_TRUE(source->getRow(1).selected);
  EXPECT_EQ(source->rowCount(), 4);
  EXPECT_EQ(source->selectedRowCount(), 1);
  // Column 7 does not exist, so the field is empty (monostate).
  EXPECT_TRUE(std::holds_alternative<std::monostate>(source->getField(*items->at(0), 7)));
}

TEST_F(SourceTest, TapsOpenOnlyOutsideSelectMode) {
  QSignalSpy changed(source.get(), &DataTableSourceBase::changed);
  // Outside select mode a tap opens the place, while a selection change is ignored and sends no
  // changed signal.
  source->getRow(0).onTap();
  source->getRow(0).onSelectChanged(true);
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], items->at(0));
  EXPECT_FALSE(items->at(0)->selected);
  EXPECT_EQ(changed.count(), 0);

  // In select mode taps open nothing; selecting and then clearing with nullopt each send changed,
  // two in all.
  source->onSelectItemsTap(true);
  source->getRow(1).onTap();
  source->getRow(1).onSelectChanged(true);
  EXPECT_EQ(tapped.size(), 1u);
  EXPECT_TRUE(items->at(1)->selected);
  source->getRow(1).onSelectChanged(std::nullopt);
  EXPECT_FALSE(items->at(1)->selected);
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(SourceTest, SelectAllTogglesAndLeavingSelectModeClears) {
  // With none selected, select all selects all three; with all selected, it clears them.
  source->onSelectAll(std::nullopt);
  EXPECT_EQ(source->selectedRowCount(), 3);
  source->onSelectAll(true);
  EXPECT_EQ(source->selectedRowCount(), 0);
  items->at(2)->selected = true;
  source->onSelectItemsTap(true);
  EXPECT_EQ(source->selectedRowCount(), 1);  // entering clears nothing
  source->onSelectAll(false);
  // Any selection present clears everything, whatever the argument; leaving select mode clears the
  // rest.
  EXPECT_EQ(source->selectedRowCount(), 0);  // some were selected: all cleared
  items->at(0)->selected = true;
  source->onSelectItemsTap(false);
  EXPECT_FALSE(source->selectMode());
  EXPECT_EQ(source->selectedRowCount(), 0);
}

TEST_F(SourceTest, SortsSharedListInPlace) {
  items->assign({place(1, "بابل"), place(2, "اراک"), place(3, "آمل"), place(4, "بم")});
  // Ascending: آمل, اراک, then بابل and بم, equal by first letter, in their earlier order;
  // descending keeps that pair's order too.
  source->onSort(1, true);
  EXPECT_EQ(names(*items), QStringList({"آمل", "اراک", "بابل", "بم"}));
  source->onSort(1, false);
  EXPECT_EQ(names(*items), QStringList({"بابل", "بم", "اراک", "آمل"}));
  EXPECT_EQ(source->sortColumnIndex(), 1);
  EXPECT_EQ(source->sortAscending(), false);
  // Rows follow the sorted shared list, so row 0 now shows the first sorted place.
  EXPECT_EQ(source->getRow(0).cells[1], "بابل");  // rows are keyed by place
}

// Keys worked out once per sort give the order that comparing rows one by one
// gives, also where the Persian rule calls different texts equal.
TEST_F(SourceTest, SortsAsComparingRowByRowDoes) {
  // Includes texts the Persian rule calls equal, Latin and digit texts, an empty text, and, via i
  // % 7 == 3, places with no name.
  const QStringList texts = {"بابل", "بم", "اراک", "آمل", "گل1", "لب", "B", "a", "",
                             "ژاله", "ب", "12", "پل", "zz", "چای", "ا ب"};
  Places many;
  for (int i = 0; i < 60; ++i) {
    many.push_back(i % 7 == 3 ? place(i) : place(i, texts[(i * 5) % texts.size()]));
  }
  for (bool ascending : {true, false}) {
    Places expected = many;
    // The expected order compares the name keys pair by pair with the same stable sort; the source
    // must give the same places in the same order, pointer for pointer.
    stableMergeSort(expected, [ascending](const PlacePtr& a, const PlacePtr& b) {
      auto key = [](const PlacePtr& p) { return p->name ? SortKey(*p->name) : SortKey(); };
      return compareSortKeys(key(a), key(b), ascending);
    });
    items->assign(many.begin(), many.end());
    source->onSort(1, ascending);
    EXPECT_EQ(*items, expected) << "ascending " << ascending;
  }
}

TEST_F(SourceTest, SortsMissingAndNumericKeys) {
  items->assign({place(1, "x", 1000), place(2, "y"), place(3, "z", 999)});
  // The missing number comes first, then 999 before 1000 by value.
  source->onSort(2, true);
  EXPECT_EQ(names(*items), QStringList({"y", "z", "x"}));
}

TEST_F(SourceTest, EditedRecordReplacesAndResorts) {
  QSignalSpy changed(source.get(), &DataTableSourceBase::changed);
  // Unsorted, the edited place with id 2 takes the old one's position, and changed fires once.
  source->anItemEdited(place(2, "z"));
  EXPECT_EQ(names(*items), QStringList({"a", "z", "c"}));
  EXPECT_EQ(changed.count(), 1);
  source->onSort(1, true);
  // Once sorted by name the list is a, c, z; renaming id 1 to zz re-sorts it to the end.
  source->anItemEdited(place(1, "zz"));
  EXPECT_EQ(names(*items), QStringList({"c", "z", "zz"}));
}

TEST_F(SourceTest, DeletesByIdAndNotifiesOnce) {
  QSignalSpy changed(source.get(), &DataTableSourceBase::changed);
  // Ids 1 and 3 go; id 9 is not listed and is ignored; one changed signal covers the whole call.
  source->itemsDeleted({place(1), place(3), place(9)});
  EXPECT_EQ(names(*items), QStringList({"b"}));
  EXPECT_EQ(changed.count(), 1);
}

// The unfiltered list's source shares its list with the list's state holder, so what it is told
// is gone may be that very list, or hold its elements.
TEST_F(SourceTest, DeletesRecordsThatAreOrShareItsOwnList) {
  const struct {
    const char* name;
    std::function<void(PlacesSource&)> deleteSome;
    QStringList left;
  } cases[] = {
      {"its own list", [](PlacesSource& s) { s.itemsDeleted(s.items()); }, {}},
      {"its own list through the shared pointer",
       [](PlacesSource& s) { s.itemsDeleted(*s.sharedItems()); },
       {}},
      {"its own last and first records",
       [](PlacesSource& s) {
         // Passes the last record before the first, both taken from the source's own list.
         s.itemsDeleted({s.items().back(), s.items().front()});
       },
       {"b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own list and source, with no tap callback.
    auto list = std::make_shared<Places>(Places{place(1, "a"), place(2, "b"), place(3, "c")});
    PlacesSource own(list, nullptr);
    c.deleteSome(own);
    EXPECT_EQ(names(*list), c.left);
  }
}
