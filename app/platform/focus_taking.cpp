/*
 * Finds the widget that really takes the focus behind a chain of proxies, and gives a page's
 * chosen widget the focus on the page's first Show event. This is done through a one-shot event
 * filter that is parented to the page and deletes itself.
 */
#include "platform/focus_taking.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace {

// Watches a page until its first show, then goes.
class FirstShowFocus : public QObject {
 public:
  FirstShowFocus(QWidget* page, std::function<QWidget*()> target)
      : QObject(page), target_(std::move(target)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show)
      return false;
    // The filter is removed before the target is asked, so a later show never moves the focus
    // again; returning false lets the page still handle the event.
    watched->removeEventFilter(this);
    deleteLater();
    if (QWidget* widget = target_())
      widget->setFocus(Qt::OtherFocusReason);
    return false;
  }

 private:
  std::function<QWidget*()> target_;
};

}  // namespace

QWidget* deepestFocusProxy(QWidget* widget) {
  while (widget->focusProxy())
    widget = widget->focusProxy();
  return widget;
}

QWidget* focusTakerOf(QWidget* stop, const QWidget* page) {
  QWidget* taker = deepestFocusProxy(stop);
  const bool takes =
      (taker->focusPolicy() & Qt::TabFocus) && taker->isEnabled() && taker->isVisibleTo(page);
  return takes ? taker : nullptr;
}

void focusWhenFirstShown(QWidget* page, std::function<QWidget*()> target) {
  page->installEventFilter(new FirstShowFocus(page, std::move(target)));
}
