/*
 * Tests ListPageCubit and ListPage through a TestCubit whose load, delete and rights read the
 * global register that each fixture points at its own MemoryRegister. TestSource shows id, name
 * and number columns; the cubit searches the number by exact match and the name and date by
 * containment. The fixture seeds 25 circulars whose numbers are i % 10. Cubit tests record every
 * emitted status and warning through Recorder. Widget tests open TestPage in a ListTestWindow and
 * drive its buttons, delete dialog and search field, and editor tests push an EditingPage on a
 * Navigator and pop the editor with a result.
 */
#include "pages/list_pages/list_page.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <stdexcept>

#include "data_table_sources/abstract/custom_data_table_sources.h"
#include "list_test_window.h"
#include "models/circular.h"
#include "models/permission.h"
#include "pages/crud_views/circular/circular_crud_view.h"
#include "persian_typing.h"
#include "platform/navigator.h"
#include "platform/toast_overlay.h"
#include "r.h"
#include "widgets/access_denied_view.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/info_dialog.h"
#include "widgets/loading_view.h"
#include "widgets/text_controller.h"

// The list framework over an in-memory register whose load and deletion can be made to
// fail; the registers over real box files are tested with their databases.
namespace {

using CircularPtr = std::shared_ptr<Circular>;
using Circulars = std::vector<CircularPtr>;

// The in-memory register: records are its contents, failLoad makes every load throw, and a delete
// of the record whose id equals failDeleteId throws. rights is what the cubit reports as its
// permissions.
struct MemoryRegister {
  Circulars records;
  bool failLoad = false;
  std::optional<qint64> failDeleteId;
  PermissionsMapPtr rights = Permission::allPermissionsGranted();
};
// Set in SetUp and cleared in TearDown, so every cubit in a test, including one a page builds for
// itself, reads that test's register.
MemoryRegister* memory = nullptr;

class TestSource : public CustomDataTableSource<Circular> {
 public:
  TestSource(std::shared_ptr<Items> items, ItemTap onItemTap)
      : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}

  static std::vector<SourceColumn<Circular>> columns() {
    using C = Columns<Circular>;
    // Without select mode these are columns 0, 1 and 2; select mode adds a check-box column,
    // giving four.
    return {C::id(), C::text(QStringLiteral("نام"), &Circular::name),
            C::integer(QStringLiteral("شماره"), &Circular::number)};
  }
};

class TestCubit : public ListPageCubit<Circular, TestSource> {
 public:
  PermissionsMapPtr permission() const override { return memory->rights; }

 protected:
  // A throw here stands for a register that cannot be opened; the failed-load test expects the
  // cubit to turn it into a warning.
  Items loadAll() override {
    if (memory->failLoad) {
      throw std::runtime_error("box cannot be opened");
    }
    return memory->records;
  }
  // The throw comes before the erase, so the failing record stays in the register.
  void deleteRecord(const Record& record) override {
    if (record->id == memory->failDeleteId) {
      throw std::runtime_error("No element");
    }
    // Matches by id, not by pointer, so any object carrying the same id removes the record.
    std::erase_if(memory->records, [&](const Record& r) { return r->id == record->id; });
  }
  const ListSearch<Circular>& search() const override {
    using F = SearchFields<Circular>;
    // Built once and returned by reference on every call.
    static const ListSearch<Circular> search{
        .exact = {F::integer(&Circular::number)},
        .contained = {F::text(&Circular::name), F::text(&Circular::date)}};
    return search;
  }
};

class TestPage : public ListPage<TestCubit> {
 public:
  explicit TestPage(QWidget* parent = nullptr) : ListPage("testPage", parent) {}
};

CircularPtr circular(qint64 id, QString name, std::optional<qint64> number = std::nullopt,
                     std::optional<QString> date = std::nullopt) {
  auto c = std::make_shared<Circular>();
  c->id = id;
  c->name = std::move(name);
  c->number = number;
  c->date = std::move(date);
  return c;
}

PermissionsMapPtr rights(bool create, bool read, bool update, bool remove) {
  return std::make_shared<PermissionsMap>(PermissionsMap{{Permissions::create, create},
                                                         {Permissions::read, read},
                                                         {Permissions::update, update},
                                                         {Permissions::deleteRecords, remove}});
}

QList<qint64> ids(const Circulars& items) {
  QList<qint64> out;
  for (const auto& item : items) {
    // A record without an id shows as -1.
    out << item->id.value_or(-1);
  }
  return out;
}

class ListFrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memory = &register_;
    for (int i = 1; i <= 25; ++i) {
      // The numbers run 1 to 9 and then 0, so record 10 has number 0 and records 7 and 17 both
      // have 7.
      register_.records.push_back(circular(i, QString("بخشنامه %1").arg(i), i % 10));
    }
  }
  void TearDown() override { memory = nullptr; }

  MemoryRegister register_;
};

using Status = ListPageStatus;

struct Recorder {
  explicit Recorder(TestCubit& cubit) {
    // Every emitted state appends to both lists, so index k of each belongs to the same emission.
    cubit.listen([this](const auto&, const auto& s) {
      statuses.push_back(s.status);
      warnings.push_back(s.warningMessage);
    });
  }
  std::vector<Status> statuses;
  QStringList warnings;
};

}  // namespace

TEST_F(ListFrameworkTest, LoadsThenSearchesByIdExactAndContainedFields) {
  register_.records = {
      circular(12, "alpha"), circular(3, "beta", 12),          circular(4, "x12y"),
      circular(5, "ABC", 7), circular(6, "z", 17, "1400/7/1"), circular(120, "gamma")};
  TestCubit cubit;
  Recorder recorder(cubit);
  cubit.onInitSate();
  EXPECT_EQ(recorder.statuses, (std::vector<Status>{Status::loading, Status::loaded}));
  ASSERT_TRUE(cubit.state().source);
  EXPECT_EQ(cubit.state().source->rowCount(), 6);

  // The blanks are trimmed: id 12 and record 3's number 12 match exactly, and "x12y" contains 12.
  // Record 6 with number 17 and record 120 do not match, since numbers and ids are compared whole.
  EXPECT_EQ(ids(cubit.searchList(" 12 ")), (QList<qint64>{12, 3, 4}));
  // No match even for id 12 or number 12, so the exact match does not drop leading zeros.
  EXPECT_EQ(ids(cubit.searchList("012")), (QList<qint64>{}));
  EXPECT_EQ(ids(cubit.searchList("abc")), (QList<qint64>{}));    // case-sensitive
  EXPECT_EQ(ids(cubit.searchList("7")), (QList<qint64>{5, 6}));  // number 7; date holds 7

  cubit.onSearchTap(" 12 ");
  EXPECT_EQ(recorder.statuses.back(), Status::loaded);
  // A non-blank search emits only loaded, without a loading status before it.
  EXPECT_EQ(recorder.statuses.size(), 3u);  // no loading between
  EXPECT_EQ(ids(cubit.state().source->items()), (QList<qint64>{12, 3, 4}));
  cubit.onSearchTap("   ");
  // A blank search reloads, adding a loading and a loaded status.
  EXPECT_EQ(recorder.statuses.size(), 5u);  // a blank search reloads
  EXPECT_EQ(cubit.state().source->rowCount(), 6);
}

TEST_F(ListFrameworkTest, SearchTrimsByteOrderMarksLikeBlanks) {
  register_.records = {circular(12, "alpha"), circular(3, "beta", 12), circular(5, "gamma")};
  TestCubit cubit;
  Recorder recorder(cubit);
  cubit.onInitSate();
  // The marks are trimmed at both ends, so the search is for alpha alone.
  cubit.onSearchTap(QStringLiteral("\uFEFFalpha\uFEFF"));
  EXPECT_EQ(ids(cubit.state().source->items()), (QList<qint64>{12}));
  // Marks and no-break spaces trim to nothing, which counts as a blank search.
  cubit.onSearchTap(QStringLiteral("\uFEFF\u00A0"));  // blank: a reload, not a search
  EXPECT_EQ(recorder.statuses.size(), 5u);
  EXPECT_EQ(cubit.state().source->rowCount(), 3);
}

TEST_F(ListFrameworkTest, DeleteWithNothingSelectedWarns) {
  TestCubit cubit;
  cubit.onDeleteTap();  // no source yet: nothing
  Recorder recorder(cubit);
  cubit.onInitSate();
  cubit.onDeleteTap();
  EXPECT_EQ(recorder.statuses.back(), Status::showWarningMessage);
  EXPECT_EQ(recorder.warnings.back(), R::strings().nothingSelected);
  // Selecting any loaded record makes the next delete open the dialog instead.
  cubit.itemsInDatabase()->at(3)->selected = true;
  cubit.onDeleteTap();
  EXPECT_EQ(recorder.statuses.back(), Status::showDeleteDialog);
}

TEST_F(ListFrameworkTest, DeletionRunDeletesOnlyTheSelectedRowsOfTheSourceShown) {
  TestCubit cubit;
  Recorder recorder(cubit);
  cubit.onInitSate();
  auto& loaded = *cubit.itemsInDatabase();
  loaded[0]->selected = true;  // outside the search result below
  cubit.onSearchTap("بخشنامه 1");
  for (const auto& item : cubit.state().source->items()) {
    // Sets the flag on every row of the result, selecting 10 and 14 and clearing the rest.
    item->selected = item->id == 10 || item->id == 14;
  }
  recorder.statuses.clear();
  cubit.onConfirmDeleteDialogTap();
  // A deletion dismisses the dialog and then reloads the list.
  EXPECT_EQ(recorder.statuses,
            (std::vector<Status>{Status::dismissDeleteDialog, Status::loading, Status::loaded}));
  // 25 records less the two selected.
  EXPECT_EQ(register_.records.size(), 23u);
  EXPECT_EQ(cubit.itemsInDatabase()->size(), 23u);
  EXPECT_FALSE(ids(*cubit.itemsInDatabase()).contains(14));
  EXPECT_FALSE(ids(cubit.state().source->items()).contains(10));
}

TEST_F(ListFrameworkTest, FailedDeletionStopsThereAndWarns) {
  // Deletion of record 3 will throw.
  register_.failDeleteId = 3;
  TestCubit cubit;
  Recorder recorder(cubit);
  cubit.onInitSate();
  for (qint64 id : {2, 3, 4}) {
    // Ids run 1 to 25 in load order, so id k sits at index k - 1.
    cubit.itemsInDatabase()->at(id - 1)->selected = true;
  }
  recorder.statuses.clear();
  cubit.onConfirmDeleteDialogTap();
  // The deletion stops at the failing record, the list still reloads, and the warning comes last.
  EXPECT_EQ(recorder.statuses, (std::vector<Status>{Status::dismissDeleteDialog, Status::loading,
                                                    Status::loaded, Status::showWarningMessage}));
  EXPECT_EQ(recorder.warnings.back(), R::strings().somethingWentWrong);
  const auto shown = ids(cubit.state().source->items());
  EXPECT_FALSE(shown.contains(2));
  EXPECT_TRUE(shown.contains(3));
  EXPECT_TRUE(shown.contains(4));
  // Only record 2 went; record 4 was never tried after record 3 failed.
  EXPECT_EQ(register_.records.size(), 24u);
}

TEST_F(ListFrameworkTest, FailedLoadShowsWhatWasLoadedWithAWarning) {
  TestCubit cubit;
  Recorder recorder(cubit);
  register_.failLoad = true;
  // A failed first load still ends in loaded, with an empty source, before the warning.
  cubit.onInitSate();
  EXPECT_EQ(recorder.statuses,
            (std::vector<Status>{Status::loading, Status::loaded, Status::showWarningMessage}));
  ASSERT_TRUE(cubit.state().source);
  EXPECT_EQ(cubit.state().source->rowCount(), 0);
  register_.failLoad = false;
  cubit.onInitSate();
  register_.failLoad = true;
  cubit.onInitSate();
  // A failed reload keeps the 25 rows of the previous successful load.
  EXPECT_EQ(cubit.state().source->rowCount(), 25);
}

TEST_F(ListFrameworkTest, ActionsCheckTheirRightWhereTheyRun) {
  register_.rights = rights(false, false, false, false);
  TestCubit cubit;
  Recorder recorder(cubit);
  cubit.onInitSate();
  cubit.itemsInDatabase()->at(0)->selected = true;
  recorder.statuses.clear();
  cubit.onAddTap();
  cubit.onDeleteTap();
  cubit.onConfirmDeleteDialogTap();
  cubit.onItemTap(cubit.itemsInDatabase()->at(0));
  // With every right refused, none of these actions emits a status or deletes a record.
  EXPECT_TRUE(recorder.statuses.empty());
  EXPECT_EQ(register_.records.size(), 25u);
}

TEST_F(ListFrameworkTest, EditorResultsChangeRowsInPlace) {
  TestCubit cubit;
  cubit.onInitSate();
  // Sorts by column 1, the name, descending.
  cubit.onSort(1, false);
  auto edited = circular(25, "آ");
  cubit.anItemEdited(edited);
  // Equal pointers: the source holds the loaded records themselves, not copies.
  EXPECT_EQ(cubit.itemsInDatabase()->front(), cubit.state().source->items().front());
  EXPECT_EQ(cubit.state().source->items().back(), edited);  // re-sorted: آ last descending
  // Deletion is by id, so a new object with id 25 and an empty name removes record 25 from both
  // lists.
  cubit.anItemDeleted(circular(25, ""));
  EXPECT_EQ(cubit.state().source->rowCount(), 24);
  EXPECT_EQ(cubit.itemsInDatabase()->size(), 24u);
}

// An editor's result may name the record by a reference into the very lists it leaves: the
// unfiltered source shares the loaded list, a search's source shares its records.
TEST_F(ListFrameworkTest, AnItemDeletedMayBeNamedByAReferenceIntoItsOwnLists) {
  using Record = TestCubit::Record;
  const struct {
    const char* name;
    QString search;
    // Returns a reference into one of the cubit's own lists, so the argument of anItemDeleted
    // aliases an element of the lists it changes.
    std::function<const Record&(TestCubit&)> record;
  } cases[] = {
      {"the loaded list's last record",
       {},
       [](TestCubit& cubit) -> const Record& { return cubit.itemsInDatabase()->back(); }},
      {"the loaded list's first record",
       {},
       [](TestCubit& cubit) -> const Record& { return cubit.itemsInDatabase()->front(); }},
      {"the unfiltered source's last row",
       {},
       [](TestCubit& cubit) -> const Record& { return cubit.state().source->items().back(); }},
      {"a search's only row", QStringLiteral("بخشنامه 25"),
       [](TestCubit& cubit) -> const Record& { return cubit.state().source->items().front(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestCubit cubit;
    cubit.onInitSate();
    if (!c.search.isEmpty()) {
      cubit.onSearchTap(c.search);
    }
    const std::size_t rows = cubit.state().source->items().size();
    // The id is read before the delete, while the reference still names the record.
    const qint64 id = *c.record(cubit)->id;
    cubit.anItemDeleted(c.record(cubit));
    EXPECT_EQ(cubit.itemsInDatabase()->size(), 24u);
    EXPECT_FALSE(ids(*cubit.itemsInDatabase()).contains(id));
    // The source loses one row whether it held all 25 or the search's single row.
    EXPECT_EQ(cubit.state().source->items().size(), rows - 1);
    EXPECT_FALSE(ids(cubit.state().source->items()).contains(id));
  }
}

namespace {

class ListPageWidgetTest : public ListFrameworkTest {
 protected:
  TestPage* makePage() { return ui.open<TestPage>(); }
  template <typename W = CustomElevatedIconButton>
  static W* button(QWidget* page, const QString& label) {
    return ListTestWindow::button<W>(page, label);
  }
  QString toastText() const { return ui.toastText(); }

  ListTestWindow ui;
};

}  // namespace

TEST_F(ListPageWidgetTest, ShowsTheTableWithAllButtonsUnderEveryRight) {
  auto* page = makePage();
  ASSERT_TRUE(page->listTemplate());
  auto* table = page->listTemplate()->table();
  ASSERT_TRUE(table);
  // The first table page shows 10 of the 25 records.
  EXPECT_EQ(table->view()->model()->rowCount(), 10);
  EXPECT_EQ(table->view()->model()->headerData(0, Qt::Horizontal).toString(), R::strings().id);
  const auto& texts = R::strings();
  EXPECT_TRUE(button(page, texts.deleteText));
  EXPECT_TRUE(button(page, texts.selectSeveral));
  EXPECT_TRUE(button(page, texts.add));
}

TEST_F(ListPageWidgetTest, WithoutRightsShowsNoButtonsAndTheAccessDeniedView) {
  register_.rights = rights(false, false, false, false);
  auto* page = makePage();
  ASSERT_TRUE(page->listTemplate());
  // The template is built but holds no table without the read right.
  EXPECT_FALSE(page->listTemplate()->table());
  EXPECT_TRUE(page->findChild<AccessDeniedView*>());
  EXPECT_FALSE(page->findChild<CustomElevatedIconButton*>());
  EXPECT_TRUE(page->findChild<QLineEdit*>("searchField"));  // the toolbar stays
}

TEST_F(ListPageWidgetTest, ReadOnlyRegisterShowsTheTableWithoutButtons) {
  // Read right only.
  register_.rights = rights(false, true, false, false);
  auto* page = makePage();
  ASSERT_TRUE(page->listTemplate()->table());
  EXPECT_FALSE(page->findChild<CustomElevatedIconButton*>());
}

TEST_F(ListPageWidgetTest, DeleteWithNothingSelectedShowsTheWarningToast) {
  auto* page = makePage();
  button(page, R::strings().deleteText)->click();
  EXPECT_EQ(toastText(), R::strings().nothingSelected);
  EXPECT_FALSE(page->deleteDialog());
}

TEST_F(ListPageWidgetTest, ConfirmedDeletionClosesItsDialogAndRemovesTheRows) {
  auto* page = makePage();
  const auto& texts = R::strings();
  button(page, texts.selectSeveral)->click();
  auto* model = page->listTemplate()->table()->view()->model();
  ASSERT_EQ(model->columnCount(), 4);  // the check-box column
  // Checking rows 0 and 2 through the model selects those two records.
  model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
  model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole);
  button(page, texts.deleteText)->click();
  QPointer<NormalDialogRoute> dialog = page->deleteDialog();
  ASSERT_TRUE(dialog);
  auto* info = dialog->findChild<InfoDialog*>();
  ASSERT_TRUE(info);
  info->pressYes();
  info->pressYes();  // acts once
  EXPECT_FALSE(page->deleteDialog());
  // Waits until the dialog widget is destroyed, which nulls the QPointer.
  QTRY_VERIFY(!dialog);
  EXPECT_EQ(register_.records.size(), 23u);
  ASSERT_TRUE(page->listTemplate());
  // The text gives the rows shown and the total left.
  EXPECT_EQ(page->listTemplate()->table()->rangeText(), "1–10 of 23");
  EXPECT_TRUE(page->listTemplate()->selectMode());  // kept in step with its source
}

TEST_F(ListPageWidgetTest, NoAnswerOrBarrierTapClosesWithoutDeleting) {
  auto* page = makePage();
  page->cubit().itemsInDatabase()->at(0)->selected = true;
  // The next dialog answers no on its own; the wait below sees it close.
  InfoDialog::setNextAnswer(InfoDialog::Answer::no);
  button(page, R::strings().deleteText)->click();
  QPointer<NormalDialogRoute> dialog = page->deleteDialog();
  ASSERT_TRUE(dialog);
  QTRY_VERIFY(!dialog);
  EXPECT_EQ(register_.records.size(), 25u);
  // Declining keeps the selection.
  EXPECT_TRUE(page->cubit().itemsInDatabase()->at(0)->selected);

  button(page, R::strings().deleteText)->click();
  dialog = page->deleteDialog();
  ASSERT_TRUE(dialog);
  // A click near the corner of the route, away from the dialog's buttons, is the barrier tap.
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
  QTRY_VERIFY(!dialog);
  EXPECT_EQ(register_.records.size(), 25u);
}

TEST_F(ListPageWidgetTest, FailedDeletionLeavesThePageLoadedWithTheWarningToast) {
  register_.failDeleteId = 1;
  auto* page = makePage();
  page->cubit().itemsInDatabase()->at(0)->selected = true;
  InfoDialog::setNextAnswer(InfoDialog::Answer::yes);
  button(page, R::strings().deleteText)->click();
  QTRY_VERIFY(!page->deleteDialog());
  ASSERT_TRUE(page->listTemplate());
  // Record 1 failed first, so nothing was deleted and the page still shows its ten rows.
  EXPECT_EQ(page->listTemplate()->table()->view()->model()->rowCount(), 10);
  EXPECT_EQ(toastText(), R::strings().somethingWentWrong);
}

TEST_F(ListPageWidgetTest, SearchKeepsTheTemplateAndPersianTypingWorks) {
  auto* page = makePage();
  QPointer<ListPageTemplate> shown = page->listTemplate();
  // Leaves the first table page, so the search must clamp the first row shown.
  shown->table()->nextPage();
  auto* field = page->findChild<QLineEdit*>("searchField");
  typeText(field, QString("بخشنامه 2"));
  EXPECT_EQ(page->searchController()->text(), "بخشنامه 2");
  QTest::keyClick(field, Qt::Key_Return);
  // A non-blank search keeps the same template object.
  EXPECT_EQ(page->listTemplate(), shown.data());
  EXPECT_EQ(shown->table()->rangeText(), "1–7 of 7");  // 2, 20..25: the first row clamped
  field->clear();
  button<QToolButton>(page, R::strings().search)->click();  // a blank search reloads
  // The blank search builds a new template and destroys the old one.
  QTRY_VERIFY(!shown);
  EXPECT_EQ(page->listTemplate()->table()->rangeText(), "1–10 of 25");
  EXPECT_EQ(page->findChild<QLineEdit*>("searchField")->text(), "");
}

TEST_F(ListPageWidgetTest, HeaderTapMarksAndSortsTheColumn) {
  auto* page = makePage();
  auto* table = page->listTemplate()->table();
  // The first click sorts column 2, the number, ascending: the smallest number, 0, comes first.
  emit table->view()->horizontalHeader()->sectionClicked(2);
  EXPECT_EQ(page->sortColumnIndex(), 2);
  EXPECT_TRUE(page->sortAscending());
  EXPECT_EQ(table->view()->model()->index(0, 2).data().toString(), "0");
  // A second click on the same column turns the order descending, bringing 9 first.
  emit table->view()->horizontalHeader()->sectionClicked(2);
  EXPECT_FALSE(page->sortAscending());
  EXPECT_EQ(table->view()->model()->index(0, 2).data().toString(), "9");
}

namespace {

// A page whose editor is a plain widget, popped by the test with an editor result.
class EditingPage : public TestPage {
 public:
  using TestPage::TestPage;
  QPointer<QWidget> editor;
  bool lastAddMode = false;

 protected:
  // Records the mode and returns a bare widget held by a QPointer, so a test can see which page
  // the navigator shows.
  QWidget* buildEditor(bool addMode, const Record&) override {
    lastAddMode = addMode;
    editor = new QWidget;
    return editor;
  }
};

class EditorResultTest : public ListFrameworkTest {
 protected:
  void SetUp() override {
    ListFrameworkTest::SetUp();
    navigator = std::make_unique<Navigator>();
    navigator->resize(1200, 700);
    page = new EditingPage;
    navigator->push(page);
    navigator->show();
  }

  std::unique_ptr<Navigator> navigator;
  EditingPage* page = nullptr;
};

}  // namespace

TEST_F(EditorResultTest, AddedReloadsWithoutSortMark) {
  emit page->listTemplate()->table()->view()->horizontalHeader()->sectionClicked(1);
  ASSERT_EQ(page->sortColumnIndex(), 1);
  // Put at the front of the register, so an unsorted reload lists record 26 first.
  register_.records.insert(register_.records.begin(), circular(26, "new"));
  ListTestWindow::button(page, R::strings().add)->click();
  ASSERT_TRUE(page->editor);
  EXPECT_TRUE(page->lastAddMode);
  EXPECT_EQ(navigator->currentPage(), page->editor.data());
  // An "added" result reloads the list and clears the sort mark.
  navigator->pop(QString("added"));
  EXPECT_FALSE(page->sortColumnIndex());
  EXPECT_EQ(page->cubit().state().source->items().front()->id, 26);
  EXPECT_EQ(page->listTemplate()->table()->rangeText(), "1–10 of 26");
}

TEST_F(EditorResultTest, EditedAndDeletedChangeTheRowInPlace) {
  auto* view = page->listTemplate()->table()->view();
  // Clicking row 1 opens the editor for record 2, the second record in load order, in edit mode.
  emit view->clicked(view->model()->index(1, 1));
  ASSERT_TRUE(page->editor);
  EXPECT_FALSE(page->lastAddMode);
  auto edited = circular(2, "ویرایش شده");
  navigator->pop(CrudResult::edited(edited));
  // The edited name appears in the same row, without a reload.
  EXPECT_EQ(view->model()->index(1, 1).data().toString(), "ویرایش شده");

  emit view->clicked(view->model()->index(0, 1));
  // The deleted result names record 1 by id alone, leaving 24 rows.
  navigator->pop(CrudResult::deleted(circular(1, "")));
  EXPECT_EQ(page->cubit().state().source->rowCount(), 24);

  emit view->clicked(view->model()->index(0, 1));
  navigator->pop();  // "بازگشت": nothing changes
  EXPECT_EQ(page->cubit().state().source->rowCount(), 24);
}
