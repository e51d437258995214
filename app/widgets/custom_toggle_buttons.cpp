#include "widgets/custom_toggle_buttons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "theme.h"
#include "widgets/accessible_own_action.h"
#include "widgets/focus_ring.h"

namespace {

// One button of a pair as a screen reader sees it. Qt's own button interface toggles a
// checkable button's look without a click, so both of a pair could show on and the list
// would not change; here pressing and toggling do what a click does, and nothing while the
// pair is inactive. A button's label alone ("خواندن") says nothing of what it sets: it is
// described by the pair's name.
class AccessibleToggleButton : public AccessibleOwnAction {
 public:
  AccessibleToggleButton(QPushButton* button, CustomToggleButtons* pair)
      : AccessibleOwnAction(button, QAccessible::Button, {pressAction(), toggleAction()}),
        pair_(pair) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Description && button()->accessibleDescription().isEmpty())
      return pair_->accessibleName();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    state.pressed = button()->isDown();
    // An inactive pair looks active, but a screen reader hears that it is not.
    state.disabled = state.disabled || !pair_->isActive();
    return state;
  }

  void act() override {
    if (pair_->isActive() && button()->isEnabled())
      button()->click();
  }

 private:
  QPushButton* button() const { return static_cast<QPushButton*>(widget()); }

  CustomToggleButtons* pair_;
};

constexpr qreal kCornerRadius = 20;
constexpr qreal kBorder = 1;

// The focus ring follows the button's shape: round at the pair's outer end, square where the
// two buttons meet.
QPainterPath focusRingOf(const QWidget& button, bool first) {
  const bool roundOnLeft = first == (button.layoutDirection() == Qt::LeftToRight);
  QPainterPath ring = FocusRing::inside(QRectF(button.rect()), kCornerRadius, kBorder);
  QRectF square = ring.boundingRect();
  roundOnLeft ? square.setLeft(square.center().x()) : square.setRight(square.center().x());
  QPainterPath joined;
  joined.addRect(square);
  return ring.united(joined);
}

QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
  auto* button = qobject_cast<QPushButton*>(object);
  auto* pair = button ? qobject_cast<CustomToggleButtons*>(button->parentWidget()) : nullptr;
  if (!pair || className != QLatin1String("QPushButton"))
    return nullptr;
  return new AccessibleToggleButton(button, pair);
}

}  // namespace

CustomToggleButtons::CustomToggleButtons(QList<bool>* isSelected, const QString& firstLabel,
                                         const QString& secondLabel, QWidget* parent)
    : QWidget(parent), isSelected_(isSelected) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&makeAccessible);
    return true;
  }();
  (void)factoryInstalled;
  setObjectName("toggleButtons:" + firstLabel + "/" + secondLabel);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const QString labels[2] = {firstLabel, secondLabel};
  for (int i = 0; i < 2; ++i) {
    auto* b = new WithFocusRing<QPushButton>(
        [first = i == 0](const QWidget& button) { return focusRingOf(button, first); }, labels[i],
        this);
    b->setObjectName(objectName() + "." + QString::number(i));
    b->setAccessibleName(labels[i]);
    b->setCheckable(true);
    b->setMinimumHeight(40);  // room for the corner radius of 20
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
    buttons_[i] = b;
    layout->addWidget(b);
  }
  layout->addStretch(1);
  applyStyle();
  refresh();
}

void CustomToggleButtons::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange)
    applyStyle();
}

// Joined: the outer corners are round, the inner edge is shared.
void CustomToggleButtons::applyStyle() {
  for (int i = 0; i < 2; ++i) {
    const bool left = (i == 0) == (layoutDirection() == Qt::LeftToRight);
    const QString corners =
        QString(left ? "border-top-left-radius: %1px; border-bottom-left-radius: %1px;"
                     : "border-top-right-radius: %1px; border-bottom-right-radius: %1px;")
            .arg(kCornerRadius);
    // The focus shows as the ring, in place of the style's faint dotted frame.
    buttons_[i]->setStyleSheet(
        QString("QPushButton { font-size: 10px; font-weight: bold; padding: 6px 10px;"
                " border: %3px solid %1; background: white; color: %1; outline: none; %2 }"
                " QPushButton:checked { background: %1; color: white; }")
            .arg(Theme::primary.name(), corners)
            .arg(kBorder));
  }
}

void CustomToggleButtons::setActive(bool active) {
  if (active == active_)
    return;
  active_ = active;
  for (QPushButton* b : buttons_) {
    b->setAttribute(Qt::WA_TransparentForMouseEvents, !active);
    b->setFocusPolicy(active ? Qt::StrongFocus : Qt::NoFocus);
    reportUsableChanged(b);
  }
}

void CustomToggleButtons::press(int index) {
  if (!active_) {
    refresh();  // a checkable button has already flipped itself
    return;
  }
  for (int j = 0; j < isSelected_->size(); ++j)
    (*isSelected_)[j] = (j == index) && !(*isSelected_)[j];
  refresh();
  emit toggled();
}

void CustomToggleButtons::refresh() {
  for (int i = 0; i < 2; ++i)
    buttons_[i]->setChecked(i < isSelected_->size() && (*isSelected_)[i]);
}
