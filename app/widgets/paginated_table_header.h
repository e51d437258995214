#pragma once

#include <QHeaderView>

class PaginatedTable;

// The heading row: each title with the sort arrow beside it, the select-all box alone in its
// section.
class PaginatedTableHeader : public QHeaderView {
 public:
  PaginatedTableHeader(const PaginatedTable* table, QWidget* parent);

 protected:
  void paintSection(QPainter* painter, const QRect& given, int section) const override;

 private:
  const PaginatedTable* table_;
};
