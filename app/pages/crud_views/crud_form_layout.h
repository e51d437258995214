#pragma once

#include <QLayout>
#include <QList>

// The wrap of an editor's form: fields side by side from the start edge (the right in a
// right-to-left page), continued on further lines as the width requires. A line's fields
// stand at its top, however tall each one is (an error text under one of them). A
// full-line item (a growing text) takes a line of its own and the whole width.
class CrudFormLayout : public QLayout {
 public:
  enum class Alignment {
    start,         // packed at the start edge
    spaceBetween,  // the free space of a line spread between its fields
  };

  CrudFormLayout(int fieldSpacing, int lineSpacing, QWidget* parent = nullptr);
  ~CrudFormLayout() override;

  void setLineAlignment(Alignment alignment);
  // Puts `widget` at `index` among the items (at the end when out of range).
  void insertWidget(int index, QWidget* widget, bool fullLine = false);

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index).item; }
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Entry {
    QLayoutItem* item;
    bool fullLine;
  };

  // Places the items (when `apply`) and gives the height they take in `rect`.
  int arrange(const QRect& rect, bool apply) const;

  QList<Entry> items_;
  int fieldSpacing_;
  int lineSpacing_;
  Alignment alignment_ = Alignment::start;
};
