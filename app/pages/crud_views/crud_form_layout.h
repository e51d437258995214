#pragma once

#include <QLayout>
#include <QList>

// The wrap of an editor's form: fields side by side from the start edge (the right in a
// right-to-left page), continued on further lines as the width requires.
class CrudFormLayout : public QLayout {
 public:
  CrudFormLayout(int fieldSpacing, int lineSpacing, QWidget* parent = nullptr);
  ~CrudFormLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items (when `apply`) and gives the height they take in `rect`.
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int fieldSpacing_;
  int lineSpacing_;
};
