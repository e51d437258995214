#pragma once

#include <optional>

#include "widgets/accessible_table_view.h"

class PaginatedTableView;

// The heading row: each title with the sort arrow beside it, the select-all box alone in its
// section, and a ring round the section the keyboard is on. The arrow marks what the table
// says is sorted, and nothing else: a click on a section never moves it by itself.
class PaginatedTableHeader : public AccessibleHeaderView {
 public:
  explicit PaginatedTableHeader(PaginatedTableView* view);

  void setSortMark(std::optional<int> section, bool ascending);

 protected:
  void paintSection(QPainter* painter, const QRect& given, int section) const override;

 private:
  const PaginatedTableView* view_;
  std::optional<int> sortedSection_;
  bool sortAscending_ = true;
};
