/*
 * Builds the rights section as one column: a heading row, then one row per table entry, with
 * toggles bound to that entry's pair by pointer. toggles_ is filled in table order, and
 * toggles(title) relies on that order to map a title's index to its widget. setActive switches all
 * the toggles together.
 */
#include "pages/crud_views/user_admin/user_admin_rights_section.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "r.h"
#include "theme.h"
#include "widgets/custom_toggle_buttons.h"

namespace {

// Draws a one-pixel horizontal rule in the given colour with a style-sheet background; it
// stretches to fill its row.
QFrame* line(const QColor& color) {
  auto* rule = new QFrame;
  rule->setFrameShape(QFrame::NoFrame);
  rule->setFixedHeight(1);
  rule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  rule->setStyleSheet(QStringLiteral("background: %1;").arg(color.name()));
  return rule;
}

}  // namespace

UserAdminRightsSection::UserAdminRightsSection(RightsTable* table, QWidget* parent)
    : QWidget(parent), table_(table) {
  setObjectName("rightsSection");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(buildAccessDivider());
  // Each row holds &pair, so the table must neither grow nor shrink while the section lives.
  for (auto& [title, pair] : *table_)
    column->addWidget(buildPermissionItem(title, &pair));
}

QWidget* UserAdminRightsSection::buildAccessDivider() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 10);
  layout->setSpacing(15);
  auto* heading = new QLabel(R::strings().permissions);
  heading->setObjectName("rightsSection.heading");
  heading->setStyleSheet(Theme::displaySmall().css());
  layout->addWidget(heading);
  // Stretch factor 1 gives all the remaining width to the rule, so the heading keeps its natural
  // width.
  layout->addWidget(line(Theme::displaySmall().color), 1);
  return row;
}

QWidget* UserAdminRightsSection::buildPermissionItem(const QString& title, QList<bool>* pair) {
  auto* row = new QWidget;
  // The object names carry the title, so each row and its toggles can be found by register title.
  row->setObjectName("rightsSection.row:" + title);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(15);
  auto* label = new QLabel(title);
  label->setStyleSheet(Theme::bodyLarge().css());
  layout->addWidget(label);
  layout->addWidget(line(Theme::primary), 1);
  // The toggles read and write *pair directly, so nothing has to copy their state back into the
  // table.
  auto* toggles = new CustomToggleButtons(pair, R::strings().read, R::strings().write);
  toggles->setObjectName("rightsSection.toggles:" + title);
  toggles->setAccessibleName(title);
  toggles->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  toggles_.push_back(toggles);
  layout->addWidget(toggles);
  return row;
}

void UserAdminRightsSection::setActive(bool active) {
  for (CustomToggleButtons* toggles : toggles_)
    toggles->setActive(active);
}

CustomToggleButtons* UserAdminRightsSection::toggles(const QString& title) const {
  // Assumes that toggles_[i] belongs to table row i, as the constructor builds them; when a title
  // appears twice, the first row's toggles are returned.
  for (size_t i = 0; i < table_->size(); ++i)
    if ((*table_)[i].first == title)
      return toggles_[i];
  return nullptr;
}
