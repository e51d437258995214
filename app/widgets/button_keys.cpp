#include "widgets/button_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <utility>

namespace {

// Hands a button a Space in place of Return or Enter, press and release alike, so that each
// key does whatever Space does on that button (a click, a toggle, a menu).
class EnterAsSpace : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
      return false;
    // A key that its receiver leaves goes on to the parents: the Space given in place of the
    // Return stops at its button, whatever the button did with it.
    if (event == substitute_.event)
      return watched != substitute_.button;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!button || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
      return false;
    QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier,
                    QStringLiteral(" "), key->isAutoRepeat(), key->count());
    // A Space may open a menu that runs its own loop, where another Return comes.
    const Substitute outer = std::exchange(substitute_, {&space, button});
    QCoreApplication::sendEvent(button, &space);
    substitute_ = outer;
    return true;
  }

 private:
  struct Substitute {
    const QEvent* event = nullptr;
    const QObject* button = nullptr;
  };
  Substitute substitute_;
};

}  // namespace

void ButtonKeys::install(QApplication& app) {
  app.installEventFilter(new EnterAsSpace(&app));
}
