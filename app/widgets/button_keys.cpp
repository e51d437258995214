#include "widgets/button_keys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Hands the button a Space in place of Return or Enter, press and release alike, so that
// each key does whatever Space does on that button (a click, a toggle, a menu).
class EnterAsSpace : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
      return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
      return false;
    QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier,
                    QStringLiteral(" "), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(watched, &space);
    // What the button leaves goes on to its parents as the key it was.
    return space.isAccepted();
  }
};

}  // namespace

void ButtonKeys::pressOnEnter(QAbstractButton* button) {
  button->installEventFilter(new EnterAsSpace(button));
}
