/*
 * Builds the side drawer: a coloured frame holding a panel with a round top corner and a scrolling
 * column. The column holds the collapsible group of sub-item entries first, then the top-level
 * entries. Every entry is a MenuButton stored by title in buttons_, and each title has a flag in
 * _selection. A tap calls _onMenuItemTap, which marks only that title as selected, updates every
 * button and hands the entry's freshly built page to showPage. refresh shows the system
 * administrator's entries only while the current session is one. The group header and the entries
 * paint themselves and share drawFocusRing.
 */
#include "widgets/drawer_menu.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/admin_session.h"
#include "r.h"
#include "theme.h"
#include "widgets/focus_follower.h"

namespace {

constexpr int kEntryGap = 10;
constexpr int kPanelTopInset = 15;
constexpr int kPanelRadius = 30;
constexpr int kGroupRightInset = 10;
constexpr int kGroupHeaderHeight = 48;
constexpr int kSubItemFontSize = 12;
constexpr int kTopLevelFontSize = 14;
constexpr qreal kFocusRingWidth = 2;

// The ring that shows which entry has the keyboard focus, just inside `area`.
void drawFocusRing(QPainter& p, const QRect& area, qreal radius) {
  // The radius is capped at half the height so the ends stay half circles: a 40-pixel area asked
  // for radius 25 gets 20.
  radius = std::min(radius, area.height() / 2.0);
  // A pen is centred on its path, so moving the path in by half the pen's width keeps the whole
  // 2-pixel stroke inside the area.
  const qreal in = kFocusRingWidth / 2;
  p.setPen(QPen(Theme::primary, kFocusRingWidth));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(area).adjusted(in, in, -in, -in), radius - in, radius - in);
}

// The group's title row: the title at the right, the expand arrow at the left, turned up
// while the group is open.
class GroupHeader : public QAbstractButton {
 public:
  explicit GroupHeader(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setObjectName("drawerMenu.group");
    setAccessibleName(title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::displaySmall().font());
  }

  QSize sizeHint() const override {
    // The width is the title's advance plus 64 and the right inset of 10; the height is always 48.
    return QSize(fontMetrics().horizontalAdvance(text()) + 64 + kGroupRightInset,
                 kGroupHeaderHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect().adjusted(16, 0, -(16 + kGroupRightInset), 0);
    p.setPen(Theme::displaySmall().color);
    p.setFont(font());
    p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, text());
    // The chevron is centred 6 pixels in from the left of the text area. With d = 3 its ends sit
    // at -3 and its middle at +3, pointing down; when checked, d = -3 turns it up.
    const QPointF c(area.left() + 6, area.center().y() + 0.5);
    const qreal d = isChecked() ? -3 : 3;
    QPen pen(Theme::displaySmall().color, 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawPolyline(QPolygonF({c + QPointF(-5, -d), c + QPointF(0, d), c + QPointF(5, -d)}));
    // The ring keeps 8 pixels clear on the left, 10 on the right and 2 above and below, and it
    // uses the entries' radius so every focused row looks alike.
    if (hasFocus())
      drawFocusRing(p, rect().adjusted(8, 2, -kGroupRightInset, -2), MenuButton::kRadius);
  }
};

}  // namespace

// ---- MenuButton

MenuButton::MenuButton(bool selected, const QString& title, bool isSubItem,
                       std::function<void(const QString&)> onTap, QWidget* parent)
    : QAbstractButton(parent),
      selected_(selected),
      title_(title),
      isSubItem_(isSubItem),
      onTap_(std::move(onTap)),
      _textFontSize(isSubItem ? kSubItemFontSize : kTopLevelFontSize) {
  setText(title);
  setObjectName("menuButton:" + title);
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // clicked fires only for a press and release that land inside hitButton, which here means the
  // filled surface.
  connect(this, &QAbstractButton::clicked, this, &MenuButton::_onTap);
}

void MenuButton::setSelected(bool selected) {
  if (selected_ == selected)
    return;
  selected_ = selected;
  update();
}

void MenuButton::_onTap() {
  if (onTap_)
    onTap_(title_);
}

QFont MenuButton::titleFont() const {
  const TextStyle& style = selected_ ? Theme::headlineMedium() : Theme::displaySmall();
  return style.withSize(_textFontSize).font();
}

// Outside the surface: 20 on the left, on the right 40 for the group's entries, else 20.
QMargins MenuButton::insets() const {
  return QMargins(20, 0, isSubItem_ ? 40 : 20, 0);
}

// Inside the surface: 32 on the left, 8 elsewhere.
QRect MenuButton::textRect(const QRect& surface) const {
  return surface.adjusted(32, 8, -8, -8);
}

QRect MenuButton::surfaceRect() const {
  return rect().marginsRemoved(insets());
}

int MenuButton::heightForWidth(int width) const {
  const QMargins m = insets();
  // The 40 is the text's own padding inside the surface, 32 on the left and 8 on the right, and
  // the 16 is 8 above and 8 below. A top-level entry 300 wide wraps its title at 300 - 20 - 20 -
  // 40 = 220 pixels.
  const int textWidth = std::max(1, width - m.left() - m.right() - 40);
  const QFontMetrics metrics(titleFont());
  const QRect bounds =
      metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, title_);
  return bounds.height() + 16;
}

QSize MenuButton::sizeHint() const {
  const QFontMetrics metrics(titleFont());
  const QMargins m = insets();
  // This is one unwrapped line; heightForWidth gives the taller wrapped height when the layout
  // narrows the entry.
  return QSize(metrics.horizontalAdvance(title_) + m.left() + m.right() + 40,
               metrics.height() + 16);
}

QSize MenuButton::minimumSizeHint() const {
  const QMargins m = insets();
  // At its narrowest, an entry keeps room for about four average characters of its title.
  return QSize(m.left() + m.right() + 40 + QFontMetrics(titleFont()).averageCharWidth() * 4,
               QFontMetrics(titleFont()).height() + 16);
}

bool MenuButton::hitButton(const QPoint& pos) const {
  // Presses in the insets are ignored. Hover, tracked by enter and leave over the whole widget,
  // can still fill the surface while the pointer is in the insets.
  return surfaceRect().contains(pos);
}

void MenuButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void MenuButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void MenuButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect surface = surfaceRect();
  const qreal radius = std::min<qreal>(kRadius, surface.height() / 2.0);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(surface), radius, radius);
  // A pressed entry takes the selected fill at once, before the tap has selected it.
  if (selected_ || isDown())
    p.fillPath(shape, Theme::secondary);
  else if (hovered_)
    p.fillPath(shape, Theme::hover);
  const TextStyle& style = selected_ ? Theme::headlineMedium() : Theme::displaySmall();
  p.setPen(style.color);
  p.setFont(titleFont());
  p.drawText(textRect(surface), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, title_);
  if (hasFocus())
    drawFocusRing(p, surface, radius);
}

// ---- DrawerMenu

QStringList DrawerMenu::entryTitles() const {
  QStringList titles;
  for (const Entry& e : entries_)
    titles << e.title;
  return titles;
}

DrawerMenu::DrawerMenu(std::vector<Entry> entries, std::function<void(QWidget*)> showPage,
                       QWidget* parent)
    : QFrame(parent), entries_(std::move(entries)), showPage_(std::move(showPage)) {
  setObjectName("drawerMenu");
  // Right to left, so the group lays out from the right, matching the right-aligned titles.
  setLayoutDirection(Qt::RightToLeft);
  // Titles are the keys, so two entries with the same title share one flag, and buttons_ keeps
  // only the later button.
  for (const Entry& e : entries_)
    _selection.insert(e.title, false);

  setStyleSheet(QString("QFrame#drawerMenu { background: %1; }"
                        "QFrame#drawerPanel { background: %2; border-top-right-radius: %3px; }"
                        "QScrollArea#drawerScroll, QWidget#drawerList "
                        "{ background: transparent; border: none; }"
                        "QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }"
                        "QScrollBar::handle:vertical { background: #BDBDBD; border-radius: 4px; "
                        "min-height: 24px; }"
                        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical "
                        "{ height: 0; }"
                        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical "
                        "{ background: transparent; }")
                    .arg(Theme::primary.name(), Theme::background.name())
                    .arg(kPanelRadius));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, kPanelTopInset, 0, 0);
  auto* panel = new QFrame(this);
  panel->setObjectName("drawerPanel");
  outer->addWidget(panel);
  auto* panelLayout = new QVBoxLayout(panel);
  // Top padding of half the panel radius (15) keeps the first entry clear of the rounded corner.
  panelLayout->setContentsMargins(0, kPanelRadius / 2, 0, 0);

  auto* scroll = new QScrollArea(panel);
  scroll->setObjectName("drawerScroll");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Not a stop of its own, where Tab would show nothing: it still brings the focused entry
  // into view.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  panelLayout->addWidget(scroll);

  // The list has no parent until setWidget hands it to the scroll area, which then owns it.
  auto* list = new QWidget;
  list->setObjectName("drawerList");
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kEntryGap);
  column->addWidget(buildBaseInfoExpansionView());
  column->addSpacing(kEntryGap);
  // Sub-items were already placed by the group above; only top-level entries go here, in the order
  // given.
  for (const Entry& e : entries_) {
    if (!e.isSubItem)
      column->addWidget(buildMenuButton(false, _selection.value(e.title), e.title));
  }
  column->addStretch(1);
  scroll->setWidget(list);
  // The scroll area follows Tab only between its own entries; the focus arriving from the
  // app bar or the page must be brought into view too.
  new FocusFollower(list, [scroll](QWidget* focus) { scroll->ensureWidgetVisible(focus); });
  refresh();
}

QWidget* DrawerMenu::buildBaseInfoExpansionView() {
  auto* group = new QWidget;
  group->setObjectName("drawerMenu.baseInformation");
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  groupHeader_ = new GroupHeader(R::strings().baseInformation, group);
  layout->addWidget(groupHeader_);
  groupChildren_ = new QWidget(group);
  auto* children = new QVBoxLayout(groupChildren_);
  children->setContentsMargins(0, 0, 0, 0);
  children->setSpacing(kEntryGap);
  for (const Entry& e : entries_) {
    if (e.isSubItem)
      children->addWidget(buildMenuButton(true, _selection.value(e.title), e.title));
  }
  layout->addWidget(groupChildren_);
  // The children start hidden. Because toggled drives their visibility directly, setGroupExpanded
  // opens and closes the group just as a click does.
  groupChildren_->setVisible(false);
  connect(groupHeader_, &QAbstractButton::toggled, groupChildren_, &QWidget::setVisible);
  return group;
}

MenuButton* DrawerMenu::buildMenuButton(bool isSubItem, bool selected, const QString& title) {
  // The button starts without a parent; the layout it is added to reparents it.
  auto* button = new MenuButton(selected, title, isSubItem,
                                [this](const QString& tapped) { _onMenuItemTap(tapped); });
  buttons_.insert(title, button);
  return button;
}

void DrawerMenu::refresh() {
  // When no session exists, the administrator's entries are hidden.
  const auto admin = AdminSession::current();
  const bool isSystemAdmin = admin && admin->isAdmin;
  for (const Entry& e : entries_) {
    // Entries not marked systemAdminOnly keep whatever visibility they have.
    if (MenuButton* button = buttons_.value(e.title); button && e.systemAdminOnly)
      button->setVisible(isSystemAdmin);
  }
}

bool DrawerMenu::isGroupExpanded() const {
  return groupHeader_->isChecked();
}

void DrawerMenu::setGroupExpanded(bool expanded) {
  groupHeader_->setChecked(expanded);
}

MenuButton* DrawerMenu::entry(const QString& title) const {
  return buttons_.value(title);
}

void DrawerMenu::_onMenuItemTap(const QString& title) {
  // Every flag is cleared first; a title that is not an entry leaves nothing selected.
  for (auto it = _selection.begin(); it != _selection.end(); ++it)
    it.value() = false;
  if (_selection.contains(title))
    _selection[title] = true;
  for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
    it.value()->setSelected(_selection.value(it.key()));
  for (const Entry& e : entries_) {
    // page() runs on every tap, so each choice builds a new page. Only the first entry with that
    // title is used, and nothing is shown while showPage_ is empty.
    if (e.title == title && showPage_)
      return showPage_(e.page());
  }
}
