/*
 * Shows one toast at a time in a transparent child widget that covers its window. showToast grows
 * the label from the centre with an elastic animation and starts a timer; after the grow time plus
 * the display time, the timer starts a fade whose end calls dismiss. An event filter on the window
 * keeps the overlay at the window's size and above later children, and an accessibility factory
 * presents the label as an alert.
 */
#include "platform/toast_overlay.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVariantAnimation>

namespace {

constexpr int kSideMargin = 50;
// QPointer clears this when that overlay is deleted, so `of` then returns null.
QPointer<ToastOverlay> lastInstalled;

// To a screen reader a toast is an alert named by its text, not one more label of the page.
class AccessibleToast : public QAccessibleWidget {
 public:
  explicit AccessibleToast(QLabel* label) : QAccessibleWidget(label, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name)
      return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }
};

// The factory is asked about every accessible object in the process. It answers only for a QLabel
// whose parent is a ToastOverlay, and returns null to leave all others to the default interfaces.
QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
  auto* label = qobject_cast<QLabel*>(object);
  if (!label || className != QLatin1String("QLabel") ||
      !qobject_cast<ToastOverlay*>(label->parent()))
    return nullptr;
  return new AccessibleToast(label);
}

}  // namespace

ToastOverlay* ToastOverlay::install(QWidget* window) {
  if (auto* existing = window->findChild<ToastOverlay*>(QString(), Qt::FindDirectChildrenOnly))
    return existing;
  auto* overlay = new ToastOverlay(window);
  lastInstalled = overlay;
  return overlay;
}

ToastOverlay* ToastOverlay::of(const QWidget* context) {
  if (context) {
    if (auto* found =
            context->window()->findChild<ToastOverlay*>(QString(), Qt::FindDirectChildrenOnly))
      return found;
  }
  return lastInstalled;
}

ToastOverlay::ToastOverlay(QWidget* window)
    : QWidget(window), label_(new QLabel(this)), stayTimer_(new QTimer(this)) {
  QAccessible::installFactory(&makeAccessible);  // once: a second install changes nothing
  setObjectName("toastOverlay");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  label_->setObjectName("toastLabel");
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->hide();
  stayTimer_->setSingleShot(true);
  connect(stayTimer_, &QTimer::timeout, this, &ToastOverlay::fadeOut);
  window->installEventFilter(this);
  setGeometry(window->rect());
  raise();
  show();
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget()) {
    // The overlay follows the window, and a visible toast is laid out again at full size; a
    // running grow sets its own scale again on its next step.
    if (event->type() == QEvent::Resize) {
      setGeometry(parentWidget()->rect());
      if (!label_->isHidden())
        layoutToast(1.0);
    } else if (event->type() == QEvent::ChildAdded) {
      // Pages added later must not cover the toasts.
      QTimer::singleShot(0, this, [this] { raise(); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ToastOverlay::showToast(const QString& text, const QColor& color, int durationMs) {
  // Stops the timer and the animation of any earlier toast first, so they cannot hide or resize
  // the new one.
  dismiss();
  color_ = color;
  durationMs_ = durationMs;
  label_->setText(text);
  label_->setStyleSheet(QString("QLabel#toastLabel { background: %1; color: white; "
                                "font-size: 18px; font-weight: bold; border-radius: 5px; "
                                "padding: 10px 20px; }")
                            .arg(color.name()));
  // Drops the opacity effect left by an earlier fade, which would otherwise keep the new label
  // faded.
  label_->setGraphicsEffect(nullptr);
  raise();
  label_->show();
  // A scale of 0 gives 1 by 1 pixel, so the first frame does not flash the full toast.
  layoutToast(0.0);
  // Showing it tells the desktop's accessibility bus (a change of its "showing" state);
  // the alert is for the readers of the platforms that listen for it.
  QAccessibleEvent alert(label_, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);

  auto* grow = new QVariantAnimation(this);
  grow->setDuration(kGrowMs);
  grow->setStartValue(0.0);
  grow->setEndValue(1.0);
  // OutElastic overshoots 1.0 before it settles, so the toast briefly grows past its natural size.
  grow->setEasingCurve(QEasingCurve::OutElastic);
  connect(grow, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { layoutToast(value.toReal()); });
  animation_ = grow;
  grow->start(QAbstractAnimation::DeleteWhenStopped);
  // The timer includes the grow time: with a durationMs of 2000, the fade starts 2500 ms after the
  // call and the toast is gone at 2800 ms.
  stayTimer_->start(kGrowMs + durationMs);
}

void ToastOverlay::dismiss() {
  stayTimer_->stop();
  if (animation_)
    animation_->stop();
  label_->hide();
  label_->clear();
  // Zero reports through currentDurationMs that no toast is shown; the colour keeps its last
  // value.
  durationMs_ = 0;
}

QString ToastOverlay::currentText() const {
  return label_->isHidden() ? QString() : label_->text();
}

// Centres the toast at `scale` of its natural size, 50 pixels clear of either side.
void ToastOverlay::layoutToast(qreal scale) {
  // A 400-pixel-wide overlay allows a toast at most 300 pixels wide; a window narrower than 100
  // pixels gives 0.
  const int maxWidth = qMax(0, width() - 2 * kSideMargin);
  label_->setMaximumWidth(maxWidth);
  QSize natural = label_->sizeHint().boundedTo(QSize(maxWidth, height()));
  // A wrapping label's size hint can be wider than the limit; its height is then taken at the
  // limited width, so long text wraps into more lines instead of being cut.
  if (label_->wordWrap() && label_->sizeHint().width() > maxWidth)
    natural = QSize(maxWidth, label_->heightForWidth(maxWidth));
  const QSize size(qMax(1, qRound(natural.width() * scale)),
                   qMax(1, qRound(natural.height() * scale)));
  label_->setGeometry(
      QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void ToastOverlay::fadeOut() {
  auto* effect = new QGraphicsOpacityEffect(label_);
  // The label owns the effect, and a later setGraphicsEffect deletes it.
  label_->setGraphicsEffect(effect);
  auto* fade = new QPropertyAnimation(effect, "opacity", this);
  fade->setDuration(kFadeMs);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  connect(fade, &QPropertyAnimation::finished, this, [this] { dismiss(); });
  animation_ = fade;
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}
