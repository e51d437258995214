#pragma once

#include <QRect>
#include <Qt>

class QPainter;
class QWidget;

// Where the content of a cell of the paginated table goes, in its rows and its heading row
// alike.

// The part of a section that its content takes: the table's margin at the outer edges, half
// the column spacing at each inner edge, whether or not the row is hovered.
QRect cellContentRect(const QRect& section, int column, int columns, Qt::LayoutDirection direction);

// A check box sits at the leading edge of its section's content, in the rows and in the header
// alike.
QRect cellCheckBoxRect(const QRect& section, int columns, Qt::LayoutDirection direction);

// Drawn from its state alone: neither the pointer nor the focus changes how a box looks.
void drawCellCheckBox(QPainter* painter, const QRect& box, Qt::CheckState state,
                      const QWidget* widget);
