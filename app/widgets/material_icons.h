#pragma once

#include <QColor>
#include <QIcon>

// The few line icons the screens use, drawn here so that they follow the theme's colours.
enum class MaterialIcon {
  add,
  back,
  clear,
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

QIcon materialIcon(MaterialIcon icon, const QColor& color, int size = 24);
