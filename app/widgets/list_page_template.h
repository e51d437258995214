#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/permissions.h"
#include "widgets/paginated_table.h"

class CustomElevatedIconButton;
class QLineEdit;
class QToolButton;
class TextController;

// The body of every list page: a toolbar with search, and by the register's rights
// "حذف", "انتخاب چند مورد" and "اضافه کردن"; under it the paginated table with the
// read right, else the access-denied view. It keeps its own select mode and table page
// for as long as it stays on screen.
class ListPageTemplate : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    std::vector<TableColumn> columns;
    std::function<void()> onAddTap;
    std::function<void()> onDeleteTap;
    std::function<void(const QString&)> onSearchSubmitted;
    std::function<void()> onSearchTap;
    std::function<void(std::optional<bool>)> onSelectAll;
    std::function<void(bool)> onSelectItemsTap;
    PermissionsMapPtr permission;
    bool sortAscending = true;
    std::optional<int> sortColumnIndex;
    DataTableSourceBase* source = nullptr;
    TextController* searchController = nullptr;
    // The register's name, which names the table.
    QString title;
    // The select mode it starts in; a page passes its source's, to keep them in step.
    bool selectMode = false;
  };

  static constexpr int kSearchFieldWidth = 250;
  static constexpr int kSearchFieldHeight = 40;
  static constexpr int kSearchButtonSize = 30;
  static constexpr int kSearchButtonRadius = 10;

  explicit ListPageTemplate(Params params, QWidget* parent = nullptr);

  // A new source (a search) in place: the template keeps its select mode and page.
  void setSource(DataTableSourceBase* source, std::function<void(std::optional<bool>)> onSelectAll);
  void setSortIndicator(std::optional<int> column, bool ascending);

  // The name of its control that has the window's focus; empty when the focus is elsewhere.
  QString focusedControl() const;
  // Gives the focus to its control of that name, or where that is disabled to its neighbour
  // (see PaginatedTable::focusControl); to the search field when it has no such control.
  void focusControl(const QString& name);

  bool selectMode() const { return selectMode_; }
  // Null without the read right.
  PaginatedTable* table() const { return table_; }

 private:
  QWidget* buildToolbar();
  QWidget* buildBody();
  void onSelectItemsButton();
  void updateSelectItemsIcon();

  Params params_;
  bool selectMode_ = false;
  QLineEdit* searchField_ = nullptr;
  CustomElevatedIconButton* selectItemsButton_ = nullptr;
  PaginatedTable* table_ = nullptr;
};
