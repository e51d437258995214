/*
 * Defines the theme's text roles as function-local statics, the primary swatch computed once, a
 * one-time font registration, and the application style sheet built from the theme's colours.
 * apply() ties them together: it installs the fonts, then sets the application font, palette and
 * style sheet in that order. Fonts are requested here by kFontFamily, and the substitution
 * installFonts adds makes that name resolve to the shipped family, both for QFont and for the
 * style sheet's font-family.
 */
#include "theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>

#include "my_app.h"
#include "platform/assets.h"

// The int weights used here (400, 500, 700) are QFont::Weight values, so the cast keeps them; 700
// is QFont::Bold.
QFont TextStyle::font() const {
  QFont f(Theme::kFontFamily);
  f.setPixelSize(size);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

// The colour goes out as #AARRGGBB so translucent colours keep their alpha: bodyLarge gives
// "color: #de000000; font-size: 14px; font-weight: 400;".
QString TextStyle::css() const {
  return QString("color: %1; font-size: %2px; font-weight: %3;")
      .arg(color.name(QColor::HexArgb))
      .arg(size)
      .arg(weight);
}

namespace Theme {
namespace {

// Black at alpha 0xDE, which is 222 of 255.
const QColor kBlack87 = QColor::fromRgba(0xDE000000);

}  // namespace

// Each role is built on its first call and then returned by reference to the same object; some
// roles share values but stay separate objects.
const TextStyle& displayLarge() {
  static const TextStyle s{Qt::white, 20, 700};
  return s;
}
const TextStyle& displayMedium() {
  static const TextStyle s{Qt::white, 14, 700};
  return s;
}
const TextStyle& displaySmall() {
  static const TextStyle s{QColor(0x70, 0x70, 0x70), 14, 700};
  return s;
}
const TextStyle& headlineMedium() {
  static const TextStyle s{Qt::white, 14, 700};
  return s;
}
const TextStyle& headlineSmall() {
  static const TextStyle s{kBlack87, 17, 700};
  return s;
}
const TextStyle& titleMedium() {
  static const TextStyle s{QColor(0x9E, 0x9E, 0x9E), 12, 500};
  return s;
}
const TextStyle& bodyLarge() {
  static const TextStyle s{kBlack87, 14, 400};
  return s;
}
const TextStyle& bodyMedium() {
  static const TextStyle s{kBlack87, 14, 400};
  return s;
}

const QMap<int, QColor>& primarySwatch() {
  static const QMap<int, QColor> swatch = MyApp::generateMaterialColor(primary);
  return swatch;
}

// The static's initialiser runs once, even across repeated apply() calls; assets are registered
// first so the resource paths exist. A font that fails to load only logs a warning, and the
// substitution is added anyway.
void installFonts() {
  static const bool installed = [] {
    initAssets();
    for (const char* file :
         {":/assets/fonts/Vazirmatn-Regular.ttf", ":/assets/fonts/Vazirmatn-Bold.ttf",
          ":/assets/fonts/MaterialIcons-Regular.ttf"}) {
      if (QFontDatabase::addApplicationFont(file) < 0)
        qWarning("cannot load the font %s", file);
    }
    QFont::insertSubstitution(kFontFamily, kShippedFontFamily);
    return true;
  }();
  Q_UNUSED(installed);
}

QString styleSheet() {
  const QString p = primary.name();
  const QString hoverColor = hover.name(QColor::HexArgb);
  const QString body = bodyLarge().withSize(18).css();
  // The nine arguments fill %1 to %9 in one pass, so a % inside a value is not read as a
  // placeholder. %3 puts bodyLarge at 18px into the field editors and dropdown lists. %7 gives
  // elevated buttons displayMedium's white bold text, and the later font-size: 12px overrides its
  // 14px. A focused field box trades its 1px padding for a 2px border, so the box keeps the same
  // size.
  return QString(R"(
* { font-family: "%1"; }
QWidget#scaffold { background: %2; }
QToolTip { color: white; font-size: 14px; background: #616161; border: none; padding: 4px; }

QFrame[role="fieldBox"] {
  background: white; border: 1px solid #9E9E9E; border-radius: 20px; min-height: 44px;
  padding: 1px;
}
QFrame[role="fieldBox"][focused="true"] { border: 2px solid %4; padding: 0px; }
QFrame[role="fieldBox"][invalid="true"] { border: 1px solid %5; }
QFrame[role="fieldBox"][invalid="true"][focused="true"] { border: 2px solid %5; padding: 0px; }
QFrame[role="fieldBox"] QLineEdit, QFrame[role="fieldBox"] QPlainTextEdit,
QFrame[role="fieldBox"] QComboBox {
  %3
  background: transparent; border: none; padding: 0px; min-height: 32px;
}
QFrame[role="fieldBox"] QComboBox { combobox-popup: 0; }
QFrame[role="fieldBox"] QComboBox::drop-down { border: none; width: 24px; }
QComboBox QAbstractItemView {
  %3 background: white; border: 1px solid #9E9E9E; outline: none;
  selection-background-color: %6; selection-color: %9;
}
QLabel[role="fieldLabel"] { color: #616161; font-size: 16px; background: white; padding: 0 4px; }
QLabel[role="fieldError"] { color: %5; font-size: 12px; padding: 0 12px; }

QPushButton[role="elevated"] {
  %7
  font-size: 12px; border: none; border-radius: 4px; padding: 8px 14px; text-align: left;
}
QPushButton[role="elevated"]:hover { border: 1px solid %8; }
QPushButton[role="elevated"]:disabled { background: #E0E0E0; color: #9E9E9E; }
QPushButton[role="elevated"]:focus { outline: none; }
QToolButton[role="icon"] { background: transparent; border: none; padding: 2px; }
QToolButton[role="icon"]:hover { background: %8; border-radius: 14px; }
QToolButton[role="icon"]:disabled { background: transparent; }

QScrollBar#crudScrollBar:vertical { width: 8px; background: transparent; margin: 0; }
QScrollBar#crudScrollBar::handle:vertical { background: #BDBDBD; border-radius: 4px; min-height: 24px; }
QScrollBar#crudScrollBar::add-line:vertical, QScrollBar#crudScrollBar::sub-line:vertical { height: 0; }
QScrollBar#crudScrollBar::add-page:vertical, QScrollBar#crudScrollBar::sub-page:vertical {
  background: transparent;
}
)")
      .arg(kFontFamily, scaffoldBackground.name(), body, p, error.name(), secondary.name(),
           displayMedium().css(), hoverColor, bodyLarge().color.name(QColor::HexArgb));
}

void apply(QApplication& app) {
  installFonts();
  QFont font(kFontFamily);
  font.setPixelSize(bodyMedium().size);
  app.setFont(font);

  // Starts from the current palette so roles not set here stay as they were.
  QPalette palette = app.palette();
  palette.setColor(QPalette::Window, scaffoldBackground);
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::Text, bodyMedium().color);
  palette.setColor(QPalette::WindowText, bodyMedium().color);
  palette.setColor(QPalette::Highlight, primary);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Button, primary);
  palette.setColor(QPalette::ButtonText, Qt::white);
  app.setPalette(palette);
  // Set last: where a style sheet rule applies, it overrides the palette and font above.
  app.setStyleSheet(styleSheet());
}

}  // namespace Theme
