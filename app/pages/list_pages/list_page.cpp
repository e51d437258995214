#include "pages/list_pages/list_page.h"

#include <QVBoxLayout>
#include <utility>

#include "r.h"
#include "widgets/custom_toast.h"
#include "widgets/info_dialog.h"
#include "widgets/loading_view.h"
#include "widgets/text_controller.h"

ListPageBase::ListPageBase(std::vector<TableColumn> columns, QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)), searchController_(new TextController(this)) {
  setObjectName("listPage");
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

ListPageBase::~ListPageBase() {
  closeDeleteDialog();
}

std::vector<TableColumn> ListPageBase::buildColumns(std::function<void(int, bool)> onSort) const {
  std::vector<TableColumn> columns = columns_;
  for (TableColumn& column : columns) {
    column.onSort = onSort;
  }
  return columns;
}

void ListPageBase::clearBody(bool now) {
  if (body_) {
    layout()->removeWidget(body_);
    body_->hide();
    // A search button or field may be what asked for the reload: let its handler return.
    now ? delete body_ : body_->deleteLater();
  }
  body_ = nullptr;
  template_ = nullptr;
}

void ListPageBase::showLoading() {
  if (body_ && !template_) {
    return;
  }
  // The page holds the focus of the template that goes until the next one takes it: hidden
  // with the focus, the template would hand it down the window's chain to the app bar.
  if (template_) {
    focusedControl_ = template_->focusedControl();
    if (!focusedControl_.isEmpty()) {
      setFocus(Qt::OtherFocusReason);
    }
  }
  clearBody();
  body_ = new LoadingView(this);
  layout()->addWidget(body_);
}

void ListPageBase::showTemplate(ListPageTemplate::Params params) {
  if (template_) {
    template_->setSortIndicator(params.sortColumnIndex, params.sortAscending);
    template_->setSource(params.source, params.onSelectAll);
    return;
  }
  clearBody();
  template_ = new ListPageTemplate(std::move(params), this);
  body_ = template_;
  layout()->addWidget(body_);
  if (!focusedControl_.isEmpty()) {
    template_->show();  // at once, not on the layout's next turn: the focus goes to a shown control
    template_->focusControl(std::exchange(focusedControl_, QString()));
  }
}

void ListPageBase::setSort(std::optional<int> column, bool ascending) {
  sortColumnIndex_ = column;
  sortAscending_ = ascending;
  if (template_) {
    template_->setSortIndicator(column, ascending);
  }
}

void ListPageBase::openDeleteDialog(std::function<void()> onConfirm) {
  closeDeleteDialog();
  const auto& texts = R::strings();
  deleteDialog_ = showNormalDialog(
      new InfoDialog(std::move(onConfirm), texts.deleteQuestion, R::animations().remove), this);
}

void ListPageBase::closeDeleteDialog() {
  if (deleteDialog_) {
    deleteDialog_->dismiss();
  }
  deleteDialog_ = nullptr;
}

bool ListPageBase::pushPage(QWidget* page, Navigator::ResultCallback onResult) {
  Navigator* navigator = Navigator::of(this);
  if (!navigator) {
    delete page;
    return false;
  }
  navigator->push(page, std::move(onResult));
  return true;
}

void showListWarning(const QWidget* page, const QString& text) {
  showToastWarning(page, text);
}

QString searchText(const TextController* controller) {
  return controller ? controller->text() : QString();
}
