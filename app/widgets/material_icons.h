#pragma once

#include <QColor>
#include <QIcon>

// The icons the screens use: glyphs of the bundled Material Icons font, in any colour.
enum class MaterialIcon {
  add,
  clear,
  close,
  deleteIcon,
  edit,
  folderMove,
  openInNew,
  save,
  search,
  select,
  upload,
  visibility,
  visibilityOff,
};

// The glyph fills a box of `size` pixels: the font's em square is the icons' 24-unit grid.
QIcon materialIcon(MaterialIcon icon, const QColor& color, int size = 24);
