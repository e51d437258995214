#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/fade_transition_route.h"

// A stack of pages shown one at a time, each opened through a FadeTransitionRoute. Pages
// below the top keep their state. The navigator owns its pages and deletes a page once it
// has been popped or removed.
class Navigator : public QStackedWidget {
  Q_OBJECT

 public:
  using ResultCallback = std::function<void(const QVariant& result)>;

  explicit Navigator(QWidget* parent = nullptr);

  // The nearest navigator that holds `widget`, and the outermost one.
  static Navigator* of(const QWidget* widget);
  static Navigator* rootOf(const QWidget* widget);

  // `onResult` is called with the value the page is popped with (an invalid QVariant when
  // it is popped without one); it is not called for a page that is replaced or removed.
  void push(QWidget* page, ResultCallback onResult = {});
  // For a page opened from a control outside the navigator (the app bar's menu), which the
  // focus does not follow by itself: the page takes the focus at its first Tab stop, as one
  // pushed from the page below does, and gives it back to `opener` when it is popped.
  void pushTakingFocus(QWidget* page, QWidget* opener, ResultCallback onResult = {});
  // Pops the top page. The last page is never popped: returns false then.
  bool pop(const QVariant& result = {});
  // The new page takes the place of the top page.
  void replace(QWidget* page);
  // The new page becomes the only one.
  void pushAndRemoveAll(QWidget* page);

  QWidget* currentPage() const;
  int depth() const { return static_cast<int>(routes_.size()); }
  bool canPop() const { return routes_.size() > 1; }

 signals:
  void pageChanged(QWidget* page);

 private:
  struct Entry {
    FadeTransitionRoute route;
    ResultCallback onResult;
    QPointer<QWidget> focusReturnsTo;
  };

  void showRoute(const FadeTransitionRoute& route);
  static void focusFirstTabStop(QWidget* page);
  void dismiss(const FadeTransitionRoute& route, bool animated);

  std::vector<Entry> routes_;
};
