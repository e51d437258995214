/*
 * Builds a rounded button that paints itself: a white fill with its label in the primary colour at
 * rest, and the gradient with a white label while it is held. The pressed and released signals
 * drive setHeld, which swaps the colours and asks for a repaint, and a click runs the stored
 * action. paintEvent reads that state and then draws the focus ring on top.
 */
#include "widgets/custom_text_button.h"

#include <QPainter>
#include <QPainterPath>

#include "theme.h"
#include "widgets/focus_ring.h"

CustomTextButton::CustomTextButton(std::function<void()> onTap, const QLinearGradient& gradient,
                                   const QString& text, const QColor& primaryColor, QWidget* parent)
    : QAbstractButton(parent),
      onTap_(std::move(onTap)),
      gradient_(gradient),
      primaryColor_(primaryColor),
      textColor_(primaryColor) {
  setText(text);
  setObjectName("textButton:" + text);
  setAccessibleName(text);
  setCursor(Qt::PointingHandCursor);
  // In object-bounding mode the gradient's coordinates are fractions of the filled path, so a
  // gradient from (0,0) to (1,0) spans the whole width of the button at any size.
  gradient_.setCoordinateMode(QGradient::ObjectBoundingMode);
  QFont f = Theme::bodyLarge().font();
  f.setPixelSize(kLabelSize);
  f.setBold(true);
  setFont(f);
  setFixedWidth(kWidth);
  connect(this, &QAbstractButton::pressed, this, [this] { setHeld(true); });
  connect(this, &QAbstractButton::released, this, [this] { setHeld(false); });
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_)
      onTap_();
  });
}

QSize CustomTextButton::sizeHint() const {
  // The height is one line of the font plus 5 pixels above and below, so a font 24 pixels tall
  // gives 34.
  return QSize(kWidth, fontMetrics().height() + 2 * kVerticalPadding);
}

void CustomTextButton::setHeld(bool held) {
  textColor_ = held ? QColor(Qt::white) : primaryColor_;
  gradientShown_ = held;
  // On release the rest colours come back, and the repaint below shows them.
  if (!held)
    color_ = Qt::white;
  update();
}

void CustomTextButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  if (gradientShown_) {
    p.fillPath(shape, gradient_);
  } else {
    p.fillPath(shape, color_);
  }
  p.setPen(textColor_);
  p.setFont(font());
  p.drawText(rect(), Qt::AlignCenter, text());
  // The keyboard's focus shows as an outline along the box, never as a shading.
  if (hasFocus())
    FocusRing::paint(p, FocusRing::inside(QRectF(rect()), kRadius));
}
