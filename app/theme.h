#pragma once

#include <QColor>
#include <QFont>
#include <QMap>
#include <QString>

class QApplication;

// One text role of the theme: colour, size in pixels and weight.
struct TextStyle {
  QColor color;
  int size = 14;
  int weight = 400;

  TextStyle withSize(int newSize) const { return {color, newSize, weight}; }
  TextStyle withColor(const QColor& newColor) const { return {newColor, size, weight}; }
  QFont font() const;
  // The declarations of a style sheet rule: "color: ...; font-size: ...; font-weight: ...;".
  QString css() const;
};

// The colours and text styles of every screen, and the one style sheet built from them.
namespace Theme {

inline constexpr const char* kFontFamily = "iranSans";
inline constexpr const char* kShippedFontFamily = "Vazirmatn";
// The shipped icon font, whose glyphs are the screens' icons.
inline constexpr const char* kIconFontFamily = "Material Icons";

inline const QColor primary{0x2E, 0x7D, 0x32};
// Not derived from the primary colour: the upper end of the start pages' gradients, the
// password eye and the upload button.
inline const QColor primaryDark{0x1B, 0x5E, 0x20};
inline const QColor secondary{0x71, 0xD6, 0x76};
inline const QColor background{0xFF, 0xFF, 0xFF};
inline const QColor scaffoldBackground{0xFA, 0xFA, 0xFA};
inline const QColor wrapperBackground{0xF5, 0xF5, 0xF5};
inline const QColor splash = QColor::fromRgba(0x66757575);
inline const QColor hover = QColor::fromRgba(0x66BDBDBD);
inline const QColor error{0xD3, 0x2F, 0x2F};

const TextStyle& displayLarge();
const TextStyle& displayMedium();
const TextStyle& displaySmall();
const TextStyle& headlineMedium();
const TextStyle& headlineSmall();
const TextStyle& titleMedium();
const TextStyle& bodyLarge();
const TextStyle& bodyMedium();

// The green swatch of the primary colour (shades 50 to 900).
const QMap<int, QColor>& primarySwatch();

// Registers the shipped fonts, once, and makes "iranSans" reach the text font.
void installFonts();
QString styleSheet();
// Fonts, palette and style sheet for the whole application.
void apply(QApplication& app);

}  // namespace Theme
