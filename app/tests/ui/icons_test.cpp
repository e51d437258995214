#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "focus_ring_check.h"
#include "pages/crud_views/circular/circular_crud_view.h"
#include "pages/list_pages/circulars/circulars_page.h"
#include "r.h"
#include "theme.h"
#include "themed_home_test.h"
#include "wait.h"
#include "widgets/text_field_password.h"

// Every button that shows an icon shows the glyph of the bundled icon font that its screen
// names: of all the glyphs below, the one it draws is nearest to that one, and in its colour.
namespace {

struct Glyph {
  const char* name;  // as the font's list of code points names it
  char32_t codepoint;
};

// The glyphs the screens name, and near neighbours that a wrong icon would be: a plain trash
// can, a check in a box, the folder move that points the other way.
const std::vector<Glyph> kGlyphs = {{"add", 0xE145},
                                    {"restore_from_trash", 0xE938},
                                    {"save", 0xE161},
                                    {"edit", 0xE3C9},
                                    {"search", 0xE8B6},
                                    {"check", 0xE5CA},
                                    {"close", 0xE5CD},
                                    {"clear", 0xE14C},
                                    {"upload", 0xF09B},
                                    {"open_in_new", 0xE89E},
                                    {"drive_file_move", 0xE675},
                                    {"visibility", 0xE8F4},
                                    {"visibility_off", 0xE8F5},
                                    {"delete", 0xE872},
                                    {"check_box", 0xE834},
                                    {"drive_file_move_rtl", 0xE76D}};

const Glyph& glyphNamed(std::string_view name) {
  for (const Glyph& glyph : kGlyphs)
    if (glyph.name == name)
      return glyph;
  throw std::invalid_argument(std::string(name));
}

// The farthest a button's icon may be from its glyph, as a mean share of full coverage per
// pixel: an icon made at 24 pixels and shown at 20 stays well within it.
constexpr double kSameGlyph = 0.03;

// An icon scaled to the size it is shown at may keep no pixel fully covered, so its colour
// comes back rounded.
constexpr int kInkRounding = 2;

// The glyph's outline from the font file that the program ships, its em square filling a box
// of `size` pixels, as coverage in the alpha channel.
QImage glyphImage(char32_t codepoint, int size) {
  QFile file(":/assets/fonts/MaterialIcons-Regular.ttf");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QRawFont font(file.readAll(), size, QFont::PreferNoHinting);
  EXPECT_TRUE(font.isValid());
  EXPECT_TRUE(font.supportsCharacter(codepoint)) << std::hex << static_cast<unsigned>(codepoint);
  const QList<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(0, font.ascent());
  p.fillPath(font.pathForGlyph(indexes.value(0)), Qt::black);
  return image;
}

QImage iconImage(const QAbstractButton& button) {
  return button.icon()
      .pixmap(button.iconSize(), 1.0)
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

double difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return 1;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      sum += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) / 255.0;
  return sum / (a.width() * a.height());
}

// The colour of the icon's most covered pixel.
QColor inkOf(const QImage& icon) {
  QRgb ink = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (qAlpha(icon.pixel(x, y)) > qAlpha(ink))
        ink = icon.pixel(x, y);
  return QColor(qRed(ink), qGreen(ink), qBlue(ink));
}

// The glyph of kGlyphs nearest to `shown`, leaving out those drawn as `wanted` is; null when
// every glyph is drawn so (as all are when the font could not be read).
const Glyph* nearestOther(const QImage& shown, const QImage& wanted) {
  const Glyph* nearest = nullptr;
  double toNearest = 2;
  for (const Glyph& other : kGlyphs) {
    const QImage otherImage = glyphImage(other.codepoint, shown.width());
    if (difference(otherImage, wanted) == 0)  // the same drawing under another name
      continue;
    if (const double d = difference(shown, otherImage); d < toNearest) {
      nearest = &other;
      toNearest = d;
    }
  }
  return nearest;
}

void expectGlyph(const QAbstractButton& button, std::string_view glyph, const QColor& color) {
  const Glyph& expected = glyphNamed(glyph);
  const std::string name = button.objectName().toStdString();
  const QImage shown = iconImage(button);
  const QImage wanted = glyphImage(expected.codepoint, shown.width());
  const double toWanted = difference(shown, wanted);
  EXPECT_LT(toWanted, kSameGlyph) << name << " does not show " << expected.name;
  const Glyph* other = nearestOther(shown, wanted);
  ASSERT_NE(other, nullptr) << "every glyph is drawn as " << expected.name
                            << ": the icon font was not read";
  EXPECT_LT(toWanted, difference(shown, glyphImage(other->codepoint, shown.width())))
      << name << " looks more like " << other->name << " than " << expected.name;
  const QColor ink = inkOf(shown);
  EXPECT_TRUE(std::abs(ink.red() - color.red()) <= kInkRounding &&
              std::abs(ink.green() - color.green()) <= kInkRounding &&
              std::abs(ink.blue() - color.blue()) <= kInkRounding)
      << name << " is drawn in " << ink.name().toStdString() << ", not "
      << color.name().toStdString();
}

struct ButtonIcon {
  QString button;  // object name
  const char* glyph;
  QColor color;
};

void expectIcons(QWidget* root, const std::vector<ButtonIcon>& cases) {
  for (const ButtonIcon& c : cases) {
    const QAbstractButton* shown = nullptr;
    for (auto* b : root->findChildren<QAbstractButton*>(c.button))
      if (b->isVisible())
        shown = b;
    if (!shown) {
      ADD_FAILURE() << "no button " << c.button.toStdString();
      continue;
    }
    expectGlyph(*shown, c.glyph, c.color);
  }
}

// A circular with a stored document, so that its editor shows the whole attachment row.
class IconsTest : public ActiveHomeWindowTest {
 protected:
  // The editor scrolled to its end, where the attachment row and the frame's buttons are.
  void saveShotAtTheEnd(CircularCrudView* view, const char* file) {
    QScrollBar* bar = view->crudTemplate()->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_TRUE(keepPicture(ui->app(), file));
  }

  void SetUp() override {
    ActiveHomeWindowTest::SetUp();
    ASSERT_NE(storeListed<Circular>(*ui,
                                    [](Circular& circular) {
                                      circular.name = QStringLiteral("بخشنامه بودجه");
                                      circular.file = CustomFile::init(
                                          {}, 1, QStringLiteral("budget.pdf"),
                                          QStringLiteral("2024-05-01 10-00-00 budget.pdf"), {});
                                    }),
              nullptr);
  }
};

const QColor kWhite(Qt::white);

TEST_F(IconsTest, TheListToolbarShowsItsNamedIcons) {
  ui->choose(R::strings().circulars);
  auto* page = dynamic_cast<CircularsPage*>(ui->content());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(eventually([&] { return fadesEnded(ui->app()); }));
  expectIcons(page, {{"searchButton", "search", kWhite},
                     {"deleteButton", "restore_from_trash", kWhite},
                     {"selectItemsButton", "check", kWhite},
                     {"addButton", "add", kWhite}});
  EXPECT_TRUE(keepPicture(ui->app(), "icons_list_page.png"));

  auto* selectItems = page->findChild<QAbstractButton*>("selectItemsButton");
  ASSERT_NE(selectItems, nullptr);
  selectItems->click();
  expectIcons(page, {{"selectItemsButton", "close", kWhite}});
}

TEST_F(IconsTest, TheEditorFrameAndTheAttachmentRowShowTheIconsOfEachMode) {
  const QString deleteFile = "uploadView:" + R::strings().deleteFile;
  const QString openFolder = "uploadView:" + R::strings().openFolder;
  const QString openFile = "button:" + R::strings().openFile;
  const QString uploadFile = "button:" + R::strings().uploadFile;

  auto* added = openEditor<Circular>(*ui, false);
  ASSERT_NE(added, nullptr);
  expectIcons(added, {{"crudAdd", "add", kWhite}, {uploadFile, "upload", kWhite}});

  auto* view = openEditor<Circular>(*ui, true);
  ASSERT_NE(view, nullptr);
  const std::vector<ButtonIcon> attachment = {{deleteFile, "clear", Theme::error},
                                              {openFolder, "drive_file_move", Theme::primary},
                                              {openFile, "open_in_new", kWhite},
                                              {uploadFile, "upload", kWhite}};
  expectIcons(view, {{"crudDelete", "restore_from_trash", kWhite}, {"crudEdit", "edit", kWhite}});
  expectIcons(view, attachment);
  saveShotAtTheEnd(view, "icons_editor_view.png");

  view->crudTemplate()->findChild<QAbstractButton*>("crudEdit")->click();
  ASSERT_TRUE(eventually([&] { return view->crudTemplate()->findChild<QWidget*>("crudSave"); }));
  QApplication::processEvents();
  expectIcons(view, {{"crudDelete", "restore_from_trash", kWhite}, {"crudSave", "save", kWhite}});
  expectIcons(view, attachment);
  saveShotAtTheEnd(view, "icons_editor_edit.png");
  auto* row = view->findChild<QWidget*>("uploadView");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->grab().save(QDir::current().absoluteFilePath("icons_attachment_row.png")));
}

TEST(PasswordIconsTest, TheEyeIsCrossedOutWhileTheTextIsObscured) {
  TextController controller;
  TextFieldPassword field(&controller, R::strings().password);
  field.show();
  expectGlyph(*field.eyeButton(), "visibility_off", Theme::primaryDark);
  field.eyeButton()->click();
  expectGlyph(*field.eyeButton(), "visibility", Theme::primaryDark);
}

}  // namespace
