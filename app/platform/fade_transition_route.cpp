#include "platform/fade_transition_route.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace {

// Runs the page's opacity from `from` to `to`; the effect is removed again when the page
// ends opaque, so that a resting page is painted without it.
void animateOpacity(QWidget* page, qreal from, qreal to, std::function<void()> done) {
  auto* effect = new QGraphicsOpacityEffect(page);
  effect->setOpacity(from);
  page->setGraphicsEffect(effect);
  auto* animation = new QPropertyAnimation(effect, "opacity", effect);
  animation->setDuration(FadeTransitionRoute::kDurationMs);
  animation->setStartValue(from);
  animation->setEndValue(to);
  QObject::connect(animation, &QPropertyAnimation::finished, page,
                   [page = QPointer<QWidget>(page), effect, to, done = std::move(done)] {
                     if (page && to >= 1.0 && page->graphicsEffect() == effect)
                       page->setGraphicsEffect(nullptr);
                     if (done)
                       done();
                   });
  animation->start();
}

}  // namespace

void FadeTransitionRoute::fadeIn() const {
  if (page_)
    animateOpacity(page_, 0.0, 1.0, {});
}

void FadeTransitionRoute::fadeOut(std::function<void()> done) const {
  if (!page_) {
    if (done)
      done();
    return;
  }
  animateOpacity(page_, 1.0, 0.0, std::move(done));
}
