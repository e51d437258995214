#include "widgets/material_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "theme.h"

namespace {

// Code points of the font's icons, under their Material names.
char32_t codepoint(MaterialIcon icon) {
  switch (icon) {
    case MaterialIcon::add:
      return 0xE145;  // add
    case MaterialIcon::clear:
      return 0xE14C;  // clear
    case MaterialIcon::close:
      return 0xE5CD;  // close
    case MaterialIcon::deleteIcon:
      return 0xE938;  // restore_from_trash
    case MaterialIcon::edit:
      return 0xE3C9;  // edit
    case MaterialIcon::folderMove:
      return 0xE675;  // drive_file_move
    case MaterialIcon::openInNew:
      return 0xE89E;  // open_in_new
    case MaterialIcon::save:
      return 0xE161;  // save
    case MaterialIcon::search:
      return 0xE8B6;  // search
    case MaterialIcon::select:
      return 0xE5CA;  // check
    case MaterialIcon::upload:
      return 0xF09B;  // upload
    case MaterialIcon::visibility:
      return 0xE8F4;  // visibility
    case MaterialIcon::visibilityOff:
      return 0xE8F5;  // visibility_off
  }
  return 0;
}

QFont iconFont(int pixelSize) {
  // An icon may be made before the theme is applied; the fonts are registered only once.
  Theme::installFonts();
  QFont font(Theme::kIconFontFamily);
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

}  // namespace

QIcon materialIcon(MaterialIcon icon, const QColor& color, int size) {
  const char32_t glyph = codepoint(icon);
  const QString text = QString::fromUcs4(&glyph, 1);
  QIcon result;
  for (int scale : {1, 2}) {
    QPixmap pixmap(size * scale, size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setLayoutDirection(Qt::LeftToRight);
    p.setFont(iconFont(size));
    p.setPen(color);
    // The font's ascent is its em and its descent nothing: the baseline is the box's bottom.
    p.drawText(QPointF(0, size), text);
    p.end();
    result.addPixmap(pixmap);
  }
  return result;
}
