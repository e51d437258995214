#include "widgets/focus_follower.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

// Watches the whole program, ahead of every widget: whether a mouse button is held, and why
// the last focus arrived.
class PointerWatch : public QObject {
 public:
  static PointerWatch& instance() {
    static QPointer<PointerWatch> watch;
    if (!watch) {
      watch = new PointerWatch(qApp);
      qApp->installEventFilter(watch);
    }
    return *watch;
  }

  bool buttonHeld() const { return held_; }
  Qt::FocusReason lastFocusReason() const { return lastFocusReason_; }

  // Runs `then` once the held button is let go, on the next turn of the event loop, so that
  // the release has reached its widget first; never after `context` has gone.
  void afterLetGo(QObject* context, std::function<void()> then) {
    waiting_.emplace_back(context, std::move(then));
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        held_ = true;
        break;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
          held_ = false;
          letGo();
        }
        break;
      // A key acts on the focused control: the user should see it.
      case QEvent::KeyPress:
        letGo();
        break;
      case QEvent::FocusIn:
        lastFocusReason_ = static_cast<QFocusEvent*>(event)->reason();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  explicit PointerWatch(QObject* parent) : QObject(parent) {
    // The release may go to another program; none is expected while this one is inactive.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
      if (s != Qt::ApplicationActive) {
        held_ = false;
        letGo();
      }
    });
  }

  void letGo() {
    for (auto& [context, then] : std::exchange(waiting_, {}))
      if (context)
        QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
  }

  bool held_ = false;
  Qt::FocusReason lastFocusReason_ = Qt::OtherFocusReason;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

}  // namespace

FocusFollower::FocusFollower(QWidget* area, Reveal reveal)
    : QObject(area), area_(area), reveal_(std::move(reveal)) {
  PointerWatch::instance();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && area_->isAncestorOf(now))
      onFocusArrived();
  });
}

void FocusFollower::onFocusArrived() {
  if (PointerWatch::instance().lastFocusReason() != Qt::MouseFocusReason)
    return reveal();
  // A press gives the focus before the application's filters see it: whether its button is
  // still held is known once the press has been delivered.
  QMetaObject::invokeMethod(this, &FocusFollower::follow, Qt::QueuedConnection);
}

void FocusFollower::follow() {
  if (!PointerWatch::instance().buttonHeld())
    return reveal();
  if (std::exchange(waitingForRelease_, true))
    return;
  PointerWatch::instance().afterLetGo(this, [this] {
    waitingForRelease_ = false;
    reveal();
  });
}

void FocusFollower::reveal() {
  QWidget* focus = QApplication::focusWidget();
  if (focus && area_->isAncestorOf(focus))
    reveal_(focus);
}
