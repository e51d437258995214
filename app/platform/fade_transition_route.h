#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

// The page route of every page change: the page fades in when it is pushed and out when it
// is popped, 300 ms each way.
class FadeTransitionRoute {
 public:
  static constexpr int kDurationMs = 300;

  explicit FadeTransitionRoute(QWidget* page) : page_(page) {}

  QWidget* page() const { return page_; }

  void fadeIn() const;
  // Calls `done` once the page is transparent (at once when there is no page).
  void fadeOut(std::function<void()> done) const;

 private:
  QPointer<QWidget> page_;
};
