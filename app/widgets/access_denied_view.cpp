/*
 * Stacks a fixed-size animation above a centred headline, with equal stretches above and below so
 * the pair stays in the vertical middle however tall the view is.
 */
#include "widgets/access_denied_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/lottie_view.h"
#include "r.h"
#include "theme.h"

AccessDeniedView::AccessDeniedView(QWidget* parent) : QWidget(parent) {
  setObjectName("accessDeniedView");
  // The whole view carries the label's text, so a screen reader names it without having to reach
  // the label.
  setAccessibleName(R::strings().accessDenied);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addWidget(new LottieView(R::animations().accessDenied, QSize(200, 200)), 0,
                    Qt::AlignHCenter);
  layout->addSpacing(20);
  auto* text = new QLabel(R::strings().accessDenied);
  text->setObjectName("accessDeniedView.text");
  text->setStyleSheet(QString("QLabel { %1 }").arg(Theme::headlineSmall().css()));
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);
  layout->addStretch(1);
}
