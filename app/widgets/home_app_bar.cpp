#include "widgets/home_app_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QWidgetAction>

#include "core/admin_session.h"
#include "platform/svg_icon.h"
#include "r.h"
#include "theme.h"
#include "widgets/focus_ring.h"

namespace {

constexpr int kHorizontalPadding = 30;
constexpr int kVerticalPadding = 8;
constexpr int kProfileIconSize = 40;
constexpr int kProfileGap = 5;
constexpr int kArrowSize = 8;
constexpr int kArrowPadding = 8;
constexpr int kMenuRadius = 20;
// The name button's ring goes round it on the bar; the dark ring would hardly show on the
// green, white does.
constexpr qreal kNameRingRadius = 8;
const QColor kNameRingColor = Qt::white;
// A menu item's ring keeps clear of the menu's rounded corners.
constexpr qreal kMenuRingInset = kMenuRadius / 2;
constexpr qreal kMenuRingRadius = 8;

QString labelCss(const TextStyle& style) {
  return QString("QLabel { %1 background: transparent; }").arg(style.css());
}

}  // namespace

HomeAppBar::HomeAppBar(int height, std::function<void()> onEditProfileTap,
                       std::function<void()> onLogoutTap, QWidget* parent)
    : QWidget(parent),
      height_(height),
      onEditProfileTap_(std::move(onEditProfileTap)),
      onLogoutTap_(std::move(onLogoutTap)) {
  setObjectName("homeAppBar");
  setFixedHeight(height_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding,
                          kVerticalPadding);
  row->setSpacing(0);
  auto* title = new QLabel(R::strings().appTitle, this);
  title->setObjectName("homeAppBar.title");
  title->setAccessibleName(title->text());
  title->setStyleSheet(labelCss(Theme::displayLarge()));
  row->addWidget(title);
  row->addStretch(1);
  auto* profile = new SvgIcon(R::icons().profile, QSize(kProfileIconSize, kProfileIconSize), this);
  row->addWidget(profile);
  row->addSpacing(kProfileGap);
  row->addWidget(buildAdminDropDown());
  refresh();
}

QSize HomeAppBar::sizeHint() const {
  return QSize(QWidget::sizeHint().width(), height_);
}

QString HomeAppBar::adminName() const {
  return name_->text();
}

void HomeAppBar::refresh() {
  const auto admin = AdminSession::current();
  const QString name =
      admin ? admin->firstName.value_or(QString()) + " " + admin->lastName.value_or(QString())
            : QString();
  name_->setText(name);
  dropDown_->setAccessibleName(name);
  dropDown_->setToolTip(name);
  // A tool button does not size itself by the layout inside it.
  dropDown_->setFixedSize(dropDown_->layout()->sizeHint());
}

// The drop-down never holds a choice: it always shows the name, and its menu acts. A push
// button with a menu opens it on a click, on Space and through its accessible action.
QPushButton* HomeAppBar::buildAdminDropDown() {
  dropDown_ = new QPushButton(this);
  dropDown_->setObjectName("homeAppBar.adminMenu");
  dropDown_->setFlat(true);
  dropDown_->setAutoDefault(false);
  dropDown_->setCursor(Qt::PointingHandCursor);
  // The focus shows as the ring the bar draws round the button, in place of the style's
  // faint frame.
  dropDown_->setStyleSheet(
      "QPushButton { background: transparent; border: none; padding: 0px; outline: none; }"
      "QPushButton::menu-indicator { image: none; width: 0px; }");
  dropDown_->installEventFilter(this);
  auto* inner = new QHBoxLayout(dropDown_);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  name_ = new QLabel(dropDown_);
  name_->setObjectName("homeAppBar.adminName");
  name_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  name_->setStyleSheet(labelCss(Theme::displayMedium()));
  inner->addWidget(name_);
  auto* arrowBox = new QWidget(dropDown_);
  auto* arrowLayout = new QHBoxLayout(arrowBox);
  arrowLayout->setContentsMargins(kArrowPadding, kArrowPadding, kArrowPadding, kArrowPadding);
  arrowLayout->addWidget(new SvgIcon(R::icons().littleArrow, QSize(kArrowSize, kArrowSize)));
  inner->addWidget(arrowBox);
  dropDown_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  menu_ = new QMenu(dropDown_);
  menu_->setObjectName("homeAppBar.menu");
  menu_->setLayoutDirection(Qt::RightToLeft);
  // Rounded corners need a frameless, see-through menu window.
  menu_->setWindowFlags(menu_->windowFlags() | Qt::FramelessWindowHint |
                        Qt::NoDropShadowWindowHint);
  menu_->setAttribute(Qt::WA_TranslucentBackground);
  menu_->setStyleSheet(QString("QMenu { background: %1; border: none; border-radius: %2px; "
                               "padding: 6px 0px; }")
                           .arg(Theme::secondary.name())
                           .arg(kMenuRadius));
  addMenuItem(R::strings().editProfile, &HomeAppBar::_onEditProfileTap);
  addMenuItem(R::strings().exitApp, &HomeAppBar::_onLogoutTap);
  dropDown_->setMenu(menu_);
  return dropDown_;
}

// A menu item whose text is centred: a flat button in the menu that triggers its action.
void HomeAppBar::addMenuItem(const QString& text, void (HomeAppBar::*onChosen)()) {
  auto* action = new QWidgetAction(menu_);
  action->setText(text);
  auto* item = new WithFocusRing<QPushButton>(
      [](const QWidget& button) {
        return FocusRing::inside(
            QRectF(button.rect()).adjusted(kMenuRingInset, 0, -kMenuRingInset, 0), kMenuRingRadius);
      },
      text);
  item->setObjectName("homeAppBar.menuItem:" + text);
  item->setAccessibleName(text);
  item->setFlat(true);
  item->setCursor(Qt::PointingHandCursor);
  item->setStyleSheet(QString("QPushButton { %1 background: transparent; border: none; "
                              "padding: 8px 24px; text-align: center; outline: none; }"
                              "QPushButton:hover { background: %2; }")
                          .arg(Theme::displayMedium().css(), Theme::hover.name(QColor::HexArgb)));
  action->setDefaultWidget(item);
  connect(item, &QPushButton::clicked, action, &QAction::trigger);
  connect(action, &QAction::triggered, this, [this, onChosen] {
    menu_->hide();
    (this->*onChosen)();
  });
  menu_->addAction(action);
}

void HomeAppBar::_onEditProfileTap() {
  if (onEditProfileTap_)
    onEditProfileTap_();
}

void HomeAppBar::_onLogoutTap() {
  if (onLogoutTap_)
    onLogoutTap_();
}

bool HomeAppBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dropDown_ &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    update();
  return QWidget::eventFilter(watched, event);
}

void HomeAppBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Theme::primary);
  if (dropDown_ && dropDown_->hasFocus())
    FocusRing::paint(painter, FocusRing::around(QRectF(dropDown_->geometry()), kNameRingRadius),
                     kNameRingColor);
}
