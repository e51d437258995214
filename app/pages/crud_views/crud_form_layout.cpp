/*
 * Wraps an editor's fields into lines and places them, measuring the same way for a height and for
 * the real geometry. `arrange` first splits the non-empty items into lines by their hint widths
 * and the available width, then walks the lines placing them top to bottom. `heightForWidth` runs
 * it without moving anything, and `setGeometry` runs it applying each place. The layout owns the
 * items it holds and deletes any still left when it goes.
 */
#include "pages/crud_views/crud_form_layout.h"

#include <QStyle>
#include <QWidget>
#include <QWidgetItem>
#include <algorithm>
#include <vector>

namespace {

// An item's height at a width: a field whose error text wraps is taller than its hint says.
int heightAt(const QLayoutItem* item, int width) {
  return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

}  // namespace

CrudFormLayout::CrudFormLayout(int fieldSpacing, int lineSpacing, QWidget* parent)
    : QLayout(parent), fieldSpacing_(fieldSpacing), lineSpacing_(lineSpacing) {
  // `arrange` places items in the whole rect it is given and never subtracts margins, so none are
  // kept.
  setContentsMargins(0, 0, 0, 0);
}

CrudFormLayout::~CrudFormLayout() {
  // `takeAt` gives null once the list is empty, which ends the loop.
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

void CrudFormLayout::setLineAlignment(Alignment alignment) {
  alignment_ = alignment;
  invalidate();
}

void CrudFormLayout::insertWidget(int index, QWidget* widget, bool fullLine) {
  addChildWidget(widget);
  auto* item = new QWidgetItem(widget);
  // Each item is placed in a rect as tall as its own height, and this keeps its widget at that
  // rect's top.
  item->setAlignment(Qt::AlignTop);
  // For example -1, or count()+1, both append.
  if (index < 0 || index > items_.size())
    index = static_cast<int>(items_.size());
  items_.insert(index, {item, fullLine});
  invalidate();
}

void CrudFormLayout::addItem(QLayoutItem* item) {
  item->setAlignment(Qt::AlignTop);
  // Items that come through `addItem` never take a full line.
  items_.append({item, false});
}

QLayoutItem* CrudFormLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size())
    return nullptr;
  return items_.takeAt(index).item;
}

int CrudFormLayout::heightForWidth(int width) const {
  // Only the height is wanted, so nothing is moved; `arrange` reads only the rect's width and top.
  return arrange(QRect(0, 0, width, 0), false);
}

QSize CrudFormLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const Entry& entry : items_) {
    if (entry.item->isEmpty())
      continue;
    const QSize hint = entry.item->sizeHint();
    // The hint is every field on one line, e.g. three 200-wide fields with spacing 10 give 620.
    width += hint.width() + (width > 0 ? fieldSpacing_ : 0);
    height = std::max(height, hint.height());
  }
  return {width, height};
}

QSize CrudFormLayout::minimumSize() const {
  // Any item may end up on a line alone, so the minimum is the largest single minimum.
  QSize size;
  for (const Entry& entry : items_)
    if (!entry.item->isEmpty())
      size = size.expandedTo(entry.item->minimumSize());
  return size;
}

void CrudFormLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int CrudFormLayout::arrange(const QRect& rect, bool apply) const {
  struct Placed {
    QLayoutItem* item;
    int width;
    int height;
  };
  // First the lines, then their places: a line's spacing depends on all its fields.
  std::vector<std::vector<Placed>> lines(1);
  int x = 0;
  for (const Entry& entry : items_) {
    if (entry.item->isEmpty())
      continue;
    std::vector<Placed>& line = lines.back();
    // A full-line item closes a non-empty current line, takes one of its own, and opens an empty
    // line that the next pass skips if nothing follows.
    if (entry.fullLine) {
      if (!line.empty())
        lines.emplace_back();
      lines.back().push_back({entry.item, rect.width(), heightAt(entry.item, rect.width())});
      lines.emplace_back();
      x = 0;
      continue;
    }
    const int width = entry.item->sizeHint().width();
    // With width 500, 200-wide fields and spacing 10, x is 420 after two, so the third starts a
    // new line; a line's first field stays even when wider than the rect.
    if (!line.empty() && x + width > rect.width()) {
      lines.emplace_back();
      x = 0;
    }
    lines.back().push_back({entry.item, width, heightAt(entry.item, width)});
    x += width + fieldSpacing_;
  }

  const Qt::LayoutDirection direction =
      parentWidget() ? parentWidget()->layoutDirection() : Qt::RightToLeft;
  int y = rect.y();
  bool first = true;
  for (const std::vector<Placed>& line : lines) {
    if (line.empty())
      continue;
    if (!first)
      y += lineSpacing_;
    first = false;
    int used = 0;
    int lineHeight = 0;
    for (const Placed& placed : line) {
      used += placed.width;
      lineHeight = std::max(lineHeight, placed.height);
    }
    const int gaps = static_cast<int>(line.size()) - 1;
    const int free = std::max(0, rect.width() - used - gaps * fieldSpacing_);
    int left = rect.x();
    for (int i = 0; i < int(line.size()); ++i) {
      const Placed& placed = line[size_t(i)];
      if (apply) {
        const QRect logical(left, y, placed.width, placed.height);
        // In a right-to-left page `visualRect` mirrors the logical place, so `left` is then
        // measured from the rect's right edge.
        placed.item->setGeometry(QStyle::visualRect(direction, rect, logical));
      }
      int gap = fieldSpacing_;
      if (alignment_ == Alignment::spaceBetween && gaps > 0)
        gap += free / gaps + (i < free % gaps ? 1 : 0);
      left += placed.width + gap;
    }
    y += lineHeight;
  }
  return y - rect.y();
}
