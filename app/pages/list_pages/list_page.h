#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "pages/crud_views/crud_result.h"
#include "pages/list_pages/list_page_cubit.h"
#include "pages/list_pages/register_editor.h"
#include "platform/cubit.h"
#include "platform/navigator.h"
#include "r.h"
#include "widgets/info_dialog.h"
#include "widgets/list_page_template.h"

class TextController;

// What every list page shares whatever its kind: the body that switches between the
// loading view and the template, the search text, the sort mark, the delete confirmation
// and the push of an editor.
class ListPageBase : public QWidget {
  Q_OBJECT

 public:
  ~ListPageBase() override;

  TextController* searchController() const { return searchController_; }
  std::optional<int> sortColumnIndex() const { return sortColumnIndex_; }
  bool sortAscending() const { return sortAscending_; }
  // Null while the loading view shows.
  ListPageTemplate* listTemplate() const { return template_; }
  NormalDialogRoute* deleteDialog() const { return deleteDialog_; }

 protected:
  // The columns without their sort handler.
  ListPageBase(std::vector<TableColumn> columns, QWidget* parent);

  // The columns, each sorting through `onSort`.
  std::vector<TableColumn> buildColumns(std::function<void(int, bool)> onSort) const;
  void showLoading();
  // A new template, or the source put into the one shown (a search keeps its state).
  void showTemplate(ListPageTemplate::Params params);
  void setSort(std::optional<int> column, bool ascending);
  void clearSortColumn() { sortColumnIndex_.reset(); }
  void openDeleteDialog(std::function<void()> onConfirm);
  void closeDeleteDialog();
  // Pushes an editor on the navigator that holds this page; false when there is none.
  bool pushPage(QWidget* page, Navigator::ResultCallback onResult);
  void clearBody(bool now = false);

 private:
  std::vector<TableColumn> columns_;
  TextController* searchController_;
  std::optional<int> sortColumnIndex_;
  bool sortAscending_ = true;
  QWidget* body_ = nullptr;
  ListPageTemplate* template_ = nullptr;
  // The control of the template gone that had the focus, for the next template to give it to.
  QString focusedControl_;
  QPointer<NormalDialogRoute> deleteDialog_;
};

// The list page of one register over its state holder C: it loads at once, shows the
// loading view or the template, turns each one-shot status into its effect and opens the
// register's editor. The columns are the ones its table source declares; its traits name
// its editor, and its page header includes that editor's header.
template <typename C>
class ListPage : public ListPageBase {
 public:
  using State = typename C::State;
  using Record = typename C::Record;
  using Kind = typename Record::element_type;
  using Source = typename decltype(State::source)::element_type;

  // The first load comes before the first frame, which therefore shows the loading view.
  // The register's title, as the drawer shows it, names the page and its table.
  explicit ListPage(const QString& objectName, QWidget* parent = nullptr)
      : ListPageBase(tableColumns(), parent), cubit_(std::make_unique<C>()) {
    setAccessibleName(R::strings().*RegisterTraits<Kind>::title);
    setObjectName(objectName);
    start();
  }

  ~ListPage() override {
    clearBody(true);
    cubit_->close();
  }

  C& cubit() const { return *cubit_; }

  // The headers, width classes and numeric marks of the source's columns.
  static std::vector<TableColumn> tableColumns() {
    std::vector<TableColumn> columns;
    for (const auto& column : Source::columns()) {
      columns.push_back({column.head.header, column.head.width, column.numeric, {}});
    }
    return columns;
  }

 protected:
  // The kind's editor: a new record when addMode, else `item`. Null, while the kind has no
  // editor, opens nothing.
  virtual QWidget* buildEditor(bool addMode, const Record& item) {
    if constexpr (HasCrudEditor<Kind>) {
      return buildCrudEditor(addMode, item);
    } else {
      Q_UNUSED(addMode);
      Q_UNUSED(item);
      return nullptr;
    }
  }

 private:
  void start() {
    new CubitConsumer<State>(
        cubit_.get(), this, [this](const State& state) { setStateListener(state); },
        [](const State&, const State& current) {
          return current.status == ListPageStatus::loading ||
                 current.status == ListPageStatus::loaded;
        },
        [this](const State& state) { build(state); });
    cubit_->onInitSate();
  }

  void build(const State& state) {
    if (state.status == ListPageStatus::loading || !state.source) {
      showLoading();
      return;
    }
    buildListTemplate(state);
  }

  void buildListTemplate(const State& state) {
    const auto source = state.source;
    ListPageTemplate::Params params;
    params.columns =
        buildColumns([this](int column, bool ascending) { onSort(column, ascending); });
    params.onAddTap = [this] { cubit_->onAddTap(); };
    params.onDeleteTap = [this] { cubit_->onDeleteTap(); };
    params.onSearchSubmitted = [this](const QString&) { onSearchTap(); };
    params.onSearchTap = [this] { onSearchTap(); };
    params.onSelectAll = [source](std::optional<bool> value) { source->onSelectAll(value); };
    params.onSelectItemsTap = [this](bool flag) { cubit_->onSelectItemsTap(flag); };
    params.permission = cubit_->permission();
    params.sortAscending = sortAscending();
    params.sortColumnIndex = sortColumnIndex();
    params.source = source.get();
    params.searchController = searchController();
    params.title = accessibleName();
    // The template and the source keep one select mode: a new template takes the
    // source's; a new source under a template in select mode takes the template's.
    params.selectMode = source->selectMode();
    if (auto* shown = listTemplate(); shown && shown->selectMode() && !source->selectMode()) {
      cubit_->onSelectItemsTap(true);
    }
    showTemplate(std::move(params));
  }

  void onSearchTap();
  void onSort(int column, bool ascending) {
    setSort(column, ascending);
    cubit_->onSort(column, ascending);
  }

  void setStateListener(const State& state) {
    switch (state.status) {
      case ListPageStatus::showWarningMessage:
        showWarning(state.warningMessage);
        break;
      case ListPageStatus::showDeleteDialog:
        openDeleteDialog([this] { cubit_->onConfirmDeleteDialogTap(); });
        break;
      case ListPageStatus::dismissDeleteDialog:
        closeDeleteDialog();
        break;
      case ListPageStatus::showCrudDialogForAdd:
        openEditor(true, nullptr);
        break;
      case ListPageStatus::showCrudDialogForEdit:
        openEditor(false, state.itemTapped);
        break;
      case ListPageStatus::loading:
      case ListPageStatus::loaded:
        break;
    }
  }

  void showWarning(const QString& text);

  void openEditor(bool addMode, const Record& item) {
    QWidget* editor = buildEditor(addMode, item);
    if (!editor) {
      return;
    }
    QPointer<ListPageBase> self(this);
    pushPage(editor, [self, this, addMode](const QVariant& result) {
      if (self) {
        addMode ? onAddResult(result) : onEditResult(result);
      }
    });
  }

  void onAddResult(const QVariant& result) {
    if (CrudResult::isAdded(result)) {
      clearSortColumn();
      cubit_->onInitSate();
    }
  }

  void onEditResult(const QVariant& result) {
    if (auto edited = CrudResult::editedItem<Kind>(result)) {
      cubit_->anItemEdited(edited);
    } else if (auto deleted = CrudResult::deletedItem<Kind>(result)) {
      cubit_->anItemDeleted(deleted);
    }
  }

  std::unique_ptr<C> cubit_;
};

void showListWarning(const QWidget* page, const QString& text);
QString searchText(const TextController* controller);

template <typename C>
void ListPage<C>::onSearchTap() {
  cubit_->onSearchTap(searchText(searchController()));
}

template <typename C>
void ListPage<C>::showWarning(const QString& text) {
  showListWarning(this, text);
}
