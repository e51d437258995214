#include "widgets/info_dialog.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/lottie_view.h"
#include "theme.h"
#include "widgets/custom_text_button.h"

namespace {

std::optional<InfoDialog::Answer>& nextAnswer() {
  static std::optional<InfoDialog::Answer> answer;
  return answer;
}

// To a screen reader the confirmation is a dialog named by its question, not one more
// pane among the page's controls.
QAccessibleInterface* accessibleDialog(const QString& className, QObject* object) {
  auto* dialog = qobject_cast<InfoDialog*>(object);
  if (!dialog || className != QLatin1String("InfoDialog"))
    return nullptr;
  return new QAccessibleWidget(dialog, QAccessible::Dialog);
}

QLinearGradient buttonGradient() {
  // Dark primary at the right-hand end, primary at the left-hand end.
  QLinearGradient gradient(0, 0, 1, 0);
  gradient.setColorAt(0, Theme::primary);
  gradient.setColorAt(1, Theme::primaryDark);
  return gradient;
}

}  // namespace

InfoDialog::InfoDialog(std::function<void()> onConfirm, const QString& message,
                       const QString& animation, QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(onConfirm)) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&accessibleDialog);
    return true;
  }();
  (void)factoryInstalled;
  setObjectName("infoDialog");
  setAccessibleName(message);
  setLayoutDirection(Qt::LeftToRight);
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet("#infoDialog { background: white; border-radius: 50px; }");

  auto* text = new QLabel(message, this);
  text->setObjectName("infoDialogMessage");
  text->setWordWrap(true);
  text->setStyleSheet("color: #757575; font-size: 18px; font-weight: bold;");

  auto* view = new LottieView(animation, QSize(kAnimationSize, kAnimationSize), this);

  auto* yes = new CustomTextButton([this] { pressYes(); }, buttonGradient(), QStringLiteral("بله"),
                                   Theme::primary, this);
  yes->setObjectName("infoDialogYes");
  yes->setAccessibleName(QStringLiteral("بله"));
  auto* no = new CustomTextButton([this] { pressNo(); }, buttonGradient(), QStringLiteral("خیر"),
                                  Theme::primary, this);
  no->setObjectName("infoDialogNo");
  no->setAccessibleName(QStringLiteral("خیر"));

  // Opening the dialog puts the focus on the choice that runs nothing.
  setFocusProxy(no);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(yes);
  buttons->addStretch(1);
  buttons->addWidget(no);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(25, 25, 25, 25);
  layout->addWidget(text);
  layout->addWidget(view, 0, Qt::AlignHCenter);
  layout->addLayout(buttons);
}

int InfoDialog::widthFor(int windowWidth) {
  return windowWidth > kNarrowWindowWidth ? kWidth : windowWidth * 7 / 10;
}

void InfoDialog::setNextAnswer(std::optional<Answer> answer) {
  nextAnswer() = answer;
}

std::optional<InfoDialog::Answer> InfoDialog::takeNextAnswer() {
  return std::exchange(nextAnswer(), std::nullopt);
}

void InfoDialog::pressYes() {
  // "بله" acts once: a second press while the caller works is ignored.
  if (confirmed_) {
    return;
  }
  confirmed_ = true;
  if (onConfirm_) {
    onConfirm_();
  }
}

void InfoDialog::pressNo() {
  if (auto* route = NormalDialogRoute::of(this)) {
    route->dismiss();
  }
}

NormalDialogRoute::NormalDialogRoute(QWidget* dialog, QWidget* window)
    : QWidget(window), dialog_(dialog), opener_(window->focusWidget()) {
  setObjectName("normalDialogRoute");
  dialog_->setParent(this);
  window->installEventFilter(this);
  // Escape closes the dialog as a tap on the barrier does, wherever the focus is in the window.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &NormalDialogRoute::dismiss);
  // Modal for the keyboard too: the focus never goes to what the barrier covers, where Tab
  // and Enter would press buttons the user cannot reach.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && !dismissed_ && now->window() == this->window() && !isAncestorOf(now))
      dialog_->setFocus(Qt::OtherFocusReason);
  });
  fit();
  show();
  raise();
  dialog_->show();
  dialog_->setFocus();
}

NormalDialogRoute* NormalDialogRoute::of(const QWidget* dialog) {
  for (QWidget* w = dialog ? dialog->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (auto* route = qobject_cast<NormalDialogRoute*>(w)) {
      return route;
    }
  }
  return nullptr;
}

void NormalDialogRoute::dismiss() {
  if (dismissed_) {
    return;
  }
  dismissed_ = true;
  // Back where it came from before the dialog hides, which would otherwise hand the focus
  // down the window's chain (and scroll an editor to wherever that lands).
  if (opener_ && opener_->isVisible() && opener_->isEnabled())
    opener_->setFocus(Qt::OtherFocusReason);
  hide();
  emit dismissed();
  deleteLater();
}

// Tab and Shift+Tab go round the dialog's own controls.
bool NormalDialogRoute::focusNextPrevChild(bool next) {
  QWidget* start = QApplication::focusWidget();
  if (!start || !dialog_->isAncestorOf(start)) {
    dialog_->setFocus(Qt::TabFocusReason);
    return true;
  }
  for (QWidget* w = start;;) {
    w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w == start)
      return true;
    if (dialog_->isAncestorOf(w) && w->isVisibleTo(dialog_) && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
}

void NormalDialogRoute::mousePressEvent(QMouseEvent* event) {
  if (!dialog_->geometry().contains(event->position().toPoint())) {
    dismiss();
  }
}

void NormalDialogRoute::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

bool NormalDialogRoute::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    fit();
  }
  return QWidget::eventFilter(watched, event);
}

void NormalDialogRoute::fit() {
  const QRect area = parentWidget()->rect();
  setGeometry(area);
  const int width = InfoDialog::widthFor(area.width());
  dialog_->setFixedWidth(width);
  dialog_->adjustSize();
  dialog_->move((area.width() - width) / 2, (area.height() - dialog_->height()) / 2);
}

QPointer<NormalDialogRoute> showNormalDialog(QWidget* dialog, const QWidget* context) {
  QWidget* window = context ? context->window() : nullptr;
  if (!window) {
    delete dialog;
    return nullptr;
  }
  QPointer<NormalDialogRoute> route = new NormalDialogRoute(dialog, window);
  if (auto* info = qobject_cast<InfoDialog*>(dialog)) {
    if (const auto answer = InfoDialog::takeNextAnswer()) {
      QPointer<InfoDialog> guarded(info);
      QTimer::singleShot(0, info, [guarded, answer] {
        if (guarded) {
          *answer == InfoDialog::Answer::yes ? guarded->pressYes() : guarded->pressNo();
        }
      });
    }
  }
  return route;
}
