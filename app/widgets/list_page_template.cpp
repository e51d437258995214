/*
 * Builds a list page as a vertical stack: a toolbar with the search field and search button, plus
 * the delete, select-several and add buttons that the permission map allows, and under it either
 * the paginated table in a translucent rounded frame or the access-denied view. Every button
 * forwards to its callback in params_, and each callback is checked first, so a page may leave any
 * of them unset. The select mode lives in selectMode_ and is pushed both to the table's checkbox
 * column and to onSelectItemsTap. Focus is saved and restored by object name through
 * focusedControl and focusControl.
 */
#include "widgets/list_page_template.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "r.h"
#include "theme.h"
#include "widgets/access_denied_view.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/focus_ring.h"
#include "widgets/material_icons.h"
#include "widgets/text_controller.h"

namespace {

// A null map grants nothing, so a page without one shows only the search controls and the
// access-denied view.
bool granted(const PermissionsMapPtr& permission, Permissions right) {
  return permission && (*permission)[right];
}

const QColor kDeleteColor{0xF4, 0x43, 0x36};  // material red

}  // namespace

ListPageTemplate::ListPageTemplate(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), selectMode_(params_.selectMode) {
  setObjectName("listPageTemplate");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildToolbar());
  // The body takes stretch 1, so the table gets all the height the toolbar leaves.
  layout->addWidget(buildBody(), 1);
}

void ListPageTemplate::setSource(DataTableSourceBase* source,
                                 std::function<void(std::optional<bool>)> onSelectAll) {
  params_.source = source;
  params_.onSelectAll = std::move(onSelectAll);
  // table_ is null without the read right; then the call only records the new source and callback
  // in params_.
  if (table_) {
    table_->setOnSelectAll(params_.onSelectAll);
    table_->setSource(source);
  }
}

void ListPageTemplate::setSortIndicator(std::optional<int> column, bool ascending) {
  params_.sortColumnIndex = column;
  params_.sortAscending = ascending;
  if (table_) {
    table_->setSortIndicator(column, ascending);
  }
}

QString ListPageTemplate::focusedControl() const {
  // The isAncestorOf check makes focus in a dialog or another page come back empty rather than as
  // a foreign name.
  QWidget* focused = window()->focusWidget();
  return focused && isAncestorOf(focused) ? focused->objectName() : QString();
}

void ListPageTemplate::focusControl(const QString& name) {
  QWidget* control = name.isEmpty() ? nullptr : findChild<QWidget*>(name);
  if (control && table_ && table_->isAncestorOf(control)) {
    table_->focusControl(control);
    return;
  }
  (control && control->isEnabled() ? control : searchField_)->setFocus(Qt::OtherFocusReason);
}

QWidget* ListPageTemplate::buildToolbar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("listToolbar");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(0);

  const QString searchHint = R::strings().search;
  searchField_ = new QLineEdit(bar);
  searchField_->setObjectName("searchField");
  searchField_->setAccessibleName(searchHint);
  searchField_->setPlaceholderText(searchHint);
  searchField_->setFixedSize(kSearchFieldWidth, kSearchFieldHeight);
  searchField_->setTextMargins(8, 0, 8, 8);
  searchField_->setStyleSheet(
      QStringLiteral(
          "QLineEdit { background: %1; border: 1px solid black; border-radius: 15px; %2 }")
          .arg(Theme::background.name(), Theme::bodyLarge().css()));
  // Two-way binding: typing updates the controller, and a change made through the controller
  // updates the field.
  if (auto* controller = params_.searchController) {
    searchField_->setText(controller->text());
    connect(searchField_, &QLineEdit::textChanged, controller, &TextController::setText);
    connect(controller, &TextController::textChanged, searchField_, [this](const QString& text) {
      // The comparison skips setText when the field already holds the text, as it does after the
      // user's own typing, since setText would move the cursor to the end.
      if (searchField_->text() != text) {
        searchField_->setText(text);
      }
    });
  }
  // Enter submits the typed text; the search button below calls onSearchTap with no text.
  connect(searchField_, &QLineEdit::returnPressed, this, [this] {
    if (params_.onSearchSubmitted) {
      params_.onSearchSubmitted(searchField_->text());
    }
  });
  row->addWidget(searchField_);
  row->addSpacing(10);

  auto* searchButton =
      new WithFocusRing<QToolButton>(FocusRing::insideTheBox(kSearchButtonRadius), bar);
  searchButton->setObjectName("searchButton");
  searchButton->setAccessibleName(searchHint);
  searchButton->setToolTip(searchHint);
  searchButton->setFixedSize(kSearchButtonSize, kSearchButtonSize);
  searchButton->setIcon(materialIcon(MaterialIcon::search, Qt::white, 15));
  searchButton->setIconSize(QSize(15, 15));
  searchButton->setStyleSheet(
      QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
          .arg(Theme::primary.name())
          .arg(kSearchButtonRadius));
  connect(searchButton, &QToolButton::clicked, this, [this] {
    if (params_.onSearchTap) {
      params_.onSearchTap();
    }
  });
  row->addWidget(searchButton);
  row->addStretch(1);

  const auto& texts = R::strings();
  // Delete and select-several come together under the delete right; without it selectItemsButton_
  // stays null.
  if (granted(params_.permission, Permissions::deleteRecords)) {
    auto* deleteButton = new CustomElevatedIconButton(
        kDeleteColor, materialIcon(MaterialIcon::deleteIcon, Qt::white), texts.deleteText,
        [this] {
          if (params_.onDeleteTap) {
            params_.onDeleteTap();
          }
        },
        bar);
    deleteButton->setObjectName("deleteButton");
    row->addWidget(deleteButton);
    row->addSpacing(10);

    selectItemsButton_ = new CustomElevatedIconButton(
        std::nullopt, QIcon(), texts.selectSeveral, [this] { onSelectItemsButton(); }, bar);
    selectItemsButton_->setObjectName("selectItemsButton");
    // The first icon follows the starting mode: close when the page opens in select mode, check
    // otherwise.
    updateSelectItemsIcon();
    row->addWidget(selectItemsButton_);
    row->addSpacing(10);
  }
  if (granted(params_.permission, Permissions::create)) {
    auto* addButton = new CustomElevatedIconButton(
        std::nullopt, materialIcon(MaterialIcon::add, Qt::white), texts.add,
        [this] {
          if (params_.onAddTap) {
            params_.onAddTap();
          }
        },
        bar);
    addButton->setObjectName("addButton");
    row->addWidget(addButton);
  }
  return bar;
}

QWidget* ListPageTemplate::buildBody() {
  // Without the read right table_ stays null, which table(), setSource and setSortIndicator all
  // allow for.
  if (!granted(params_.permission, Permissions::read)) {
    return new AccessDeniedView(this);
  }
  auto* frame = new QWidget(this);
  frame->setObjectName("listTableFrame");
  frame->setAttribute(Qt::WA_StyledBackground, true);
  QColor fill = Theme::background;
  fill.setAlphaF(0.7);
  // HexArgb keeps the 70 % alpha in the colour string; the default name() drops it.
  frame->setStyleSheet(QStringLiteral("#listTableFrame { background: %1; border-radius: 5px; }"
                                      "QTableView { border: 1px solid %2; gridline-color: %2; }")
                           .arg(fill.name(QColor::HexArgb), Theme::primary.name()));
  auto* box = new QVBoxLayout(frame);
  box->setContentsMargins(0, 0, 0, 0);
  table_ = new PaginatedTable(params_.columns, params_.source, frame);
  table_->setLook({Theme::background, Theme::secondary, Theme::primary, Theme::primary,
                   Theme::headlineSmall().font(), Theme::headlineSmall().color,
                   Theme::bodyMedium().font(), Theme::bodyMedium().color});
  table_->view()->setAccessibleName(params_.title);
  table_->setOnSelectAll(params_.onSelectAll);
  table_->setShowCheckboxColumn(selectMode_);
  // Set after the checkbox column, so the mark lands on the section shifted by that column.
  table_->setSortIndicator(params_.sortColumnIndex, params_.sortAscending);
  box->addWidget(table_);

  // The holder's 16/10 margins match the toolbar's, so the table's edges line up with the search
  // field.
  auto* holder = new QWidget(this);
  auto* margins = new QVBoxLayout(holder);
  margins->setContentsMargins(16, 10, 16, 10);
  margins->addWidget(frame);
  return holder;
}

void ListPageTemplate::onSelectItemsButton() {
  selectMode_ = !selectMode_;
  updateSelectItemsIcon();
  if (table_) {
    // The table switches before the callback runs, so the callback already sees the new mode.
    table_->setShowCheckboxColumn(selectMode_);
  }
  if (params_.onSelectItemsTap) {
    params_.onSelectItemsTap(selectMode_);
  }
}

void ListPageTemplate::updateSelectItemsIcon() {
  // Null without the delete right, in which case there is no icon to update.
  if (selectItemsButton_) {
    selectItemsButton_->setIcon(
        materialIcon(selectMode_ ? MaterialIcon::close : MaterialIcon::select, Qt::white));
  }
}
