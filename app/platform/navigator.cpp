#include "platform/navigator.h"

#include <QPointer>

#include "platform/focus_taking.h"

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent) {
  setObjectName("navigator");
}

Navigator* Navigator::of(const QWidget* widget) {
  for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* navigator = qobject_cast<Navigator*>(w))
      return navigator;
  return nullptr;
}

Navigator* Navigator::rootOf(const QWidget* widget) {
  Navigator* outermost = qobject_cast<Navigator*>(const_cast<QWidget*>(widget));
  for (Navigator* n = of(widget); n; n = of(n))
    outermost = n;
  return outermost;
}

void Navigator::push(QWidget* page, ResultCallback onResult) {
  routes_.push_back({FadeTransitionRoute(page), std::move(onResult), nullptr});
  showRoute(routes_.back().route);
}

void Navigator::pushTakingFocus(QWidget* page, QWidget* opener, ResultCallback onResult) {
  push(page, std::move(onResult));
  routes_.back().focusReturnsTo = opener;
  focusFirstTabStop(page);
}

bool Navigator::pop(const QVariant& result) {
  if (!canPop())
    return false;
  Entry top = std::move(routes_.back());
  routes_.pop_back();
  setCurrentWidget(routes_.back().route.page());
  emit pageChanged(currentPage());
  dismiss(top.route, true);
  if (top.onResult)
    top.onResult(result);
  // Last, so that nothing the result did takes it elsewhere.
  if (QWidget* opener = top.focusReturnsTo; opener && opener->isVisible() && opener->isEnabled())
    opener->setFocus(Qt::OtherFocusReason);
  return true;
}

void Navigator::replace(QWidget* page) {
  if (routes_.empty())
    return push(page);
  FadeTransitionRoute old = routes_.back().route;
  routes_.back() = {FadeTransitionRoute(page), {}, nullptr};
  showRoute(routes_.back().route);
  dismiss(old, false);
}

void Navigator::pushAndRemoveAll(QWidget* page) {
  std::vector<Entry> old = std::move(routes_);
  routes_.clear();
  push(page);
  for (const Entry& entry : old)
    dismiss(entry.route, false);
}

QWidget* Navigator::currentPage() const {
  return routes_.empty() ? nullptr : routes_.back().route.page();
}

// What the stack does for a page that replaces the one holding the focus: the first widget
// of the page in the focus chain that Tab stops at.
void Navigator::focusFirstTabStop(QWidget* page) {
  for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
    // The chain holds a proxy's target too: Tab passes over the proxied widget itself.
    if (!page->isAncestorOf(w) || w->focusProxy())
      continue;
    if (QWidget* taker = focusTakerOf(w, page)) {
      taker->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  page->setFocus(Qt::OtherFocusReason);
}

void Navigator::showRoute(const FadeTransitionRoute& route) {
  QWidget* page = route.page();
  if (indexOf(page) < 0)
    addWidget(page);
  setCurrentWidget(page);
  route.fadeIn();
  emit pageChanged(page);
}

// A popped page fades out over the page below it; a replaced or removed page goes at once.
void Navigator::dismiss(const FadeTransitionRoute& route, bool animated) {
  QPointer<QWidget> page = route.page();
  if (!page)
    return;
  auto removePage = [this, page] {
    if (!page)
      return;
    removeWidget(page);
    page->deleteLater();
  };
  if (!animated)
    return removePage();
  // The page below is current already; keep the popped one painted above it while it fades.
  removeWidget(page);
  page->setGeometry(rect());
  page->show();
  page->raise();
  route.fadeOut([page, removePage] {
    if (page)
      page->hide();
    removePage();
  });
}
