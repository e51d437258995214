#include "pages/crud_views/crud_form_layout.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

CrudFormLayout::CrudFormLayout(int fieldSpacing, int lineSpacing, QWidget* parent)
    : QLayout(parent), fieldSpacing_(fieldSpacing), lineSpacing_(lineSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

CrudFormLayout::~CrudFormLayout() {
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

void CrudFormLayout::addItem(QLayoutItem* item) {
  items_.append(item);
}

QLayoutItem* CrudFormLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size())
    return nullptr;
  return items_.takeAt(index);
}

int CrudFormLayout::heightForWidth(int width) const {
  return arrange(QRect(0, 0, width, 0), false);
}

QSize CrudFormLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    const QSize hint = item->sizeHint();
    width += hint.width() + (width > 0 ? fieldSpacing_ : 0);
    height = std::max(height, hint.height());
  }
  return {width, height};
}

QSize CrudFormLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_)
    size = size.expandedTo(item->minimumSize());
  return size;
}

void CrudFormLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int CrudFormLayout::arrange(const QRect& rect, bool apply) const {
  const Qt::LayoutDirection direction =
      parentWidget() ? parentWidget()->layoutDirection() : Qt::RightToLeft;
  int x = rect.x();
  int y = rect.y();
  int lineHeight = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty())
      continue;
    const QSize hint = item->sizeHint();
    if (x > rect.x() && x + hint.width() > rect.right() + 1) {
      x = rect.x();
      y += lineHeight + lineSpacing_;
      lineHeight = 0;
    }
    if (apply)
      item->setGeometry(QStyle::visualRect(direction, rect, QRect(QPoint(x, y), hint)));
    x += hint.width() + fieldSpacing_;
    lineHeight = std::max(lineHeight, hint.height());
  }
  return y + lineHeight - rect.y();
}
